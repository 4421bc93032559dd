// The recorder behind --record.
#include "app/recorder.h"

#include "app/app_messages.h"
#include "app/headless.h"
#include "platform/host_fs.h"

namespace {
// Pending ticks are written at least this often (once a second), so that a
// game that ends abruptly (its display gone, say, which ends the process
// there and then) still leaves all but its last second behind.
constexpr long long kFlushTicks = 20;
}  // namespace

bool ScriptRecorder::Open(const std::string& hostPath, const std::string& gameFolder, std::string* why) {
  m_out = OpenOutputStream(hostPath, why);
  if (!m_out) return false;
  // The folder stays one comment line whatever its name holds.
  std::string folder = gameFolder;
  for (char& c : folder) {
    if (c == '\n' || c == '\r') c = '?';
  }
  *m_out << Fill(kRecordFolder, {folder}) << "\n" << Text(kRecordReplay) << "\n";
  m_out->flush();
  return true;
}

void ScriptRecorder::FlushTicks() {
  if (m_pendingTicks == 0) return;
  if (m_pendingTicks == 1) *m_out << "tick\n";
  else *m_out << "tick " << m_pendingTicks << "\n";
  m_pendingTicks = 0;
  m_out->flush();
}

void ScriptRecorder::Tick() {
  if (!IsOpen()) return;
  if (++m_pendingTicks >= kFlushTicks) FlushTicks();
}

void ScriptRecorder::Key(int virtualKey) {
  if (!IsOpen()) return;
  FlushTicks();
  *m_out << "key " << KeyNameFor(virtualKey) << "\n";
  m_out->flush();
}

void ScriptRecorder::Size(int width, int height) {
  if (!IsOpen() || width <= 0 || height <= 0) return;
  if (width == m_width && height == m_height) return;
  FlushTicks();
  *m_out << "size " << width << " " << height << "\n";
  m_out->flush();
  m_width = width;
  m_height = height;
}

void ScriptRecorder::Finish() {
  if (!IsOpen()) return;
  FlushTicks();
  m_out.reset();
}

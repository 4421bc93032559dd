// The game window on Win32: a pop-up window over the whole monitor (or a
// normal window with --window; F11 switches between the two), the frame drawn into a top-down 32-bit DIB
// section and copied to the window with BitBlt (any other frame with
// StretchDIBits), and the window's messages turned into the key-downs,
// repaints and quits the window loop reads. The title is the same in full
// screen as in a window; the icons come from the exe's resources, drawn for
// each size; the display scale is the window's DPI over 96 (per monitor,
// following WM_DPICHANGED); gamepads are read through XInput.
#include "platform/window.h"  // before <windows.h>: it defines VK_* as macros

#include <windows.h>

#include <zlib.h>

#include <deque>
#include <vector>

#include "app/app_messages.h"
#include "ports/win32/scan_code_keys.h"
#include "ports/win32/xinput_pad.h"
#include "platform/wide_text_win32.h"

namespace {

// The frame's pixel words are the 32-bit BI_RGB bitmap's (B, G, R, 0) as they are.
static_assert(kPixels == kDesktopPixels, "the Windows bitmaps take 0x00RRGGBB pixel words");

const wchar_t kClassName[] = L"tirva.window";
constexpr DWORD kExStyle = WS_EX_APPWINDOW;
constexpr int kF11 = 122;
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, Windows 8.1 and later
constexpr int kProgramIconResource = 1;  // in tirva.rc

// The program's icon from the exe's resources at the size the system asks
// for (the .ico holds a picture drawn for each size); null where the exe
// carries none (the test programs).
HICON ResourceIcon(int metricX, int metricY) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                       MAKEINTRESOURCEW(kProgramIconResource), IMAGE_ICON,
                                       GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                       LR_DEFAULTCOLOR));
}

// The icon as a Windows icon: a 32-bit colour bitmap with every pixel opaque
// and an all-zero mask. Null when the picture is empty.
HICON MakeIcon(const Image& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() < static_cast<size_t>(icon.width) * icon.height) {
    return nullptr;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = icon.width;
  bi.bmiHeader.biHeight = -icon.height;  // top row first, as the picture
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  auto* out = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < static_cast<size_t>(icon.width) * icon.height; ++i)
    out[i] = RgbOf(icon.pixels[i]) | 0xFF000000u;
  std::vector<uint8_t> zeros(static_cast<size_t>((icon.width + 15) / 16 * 2) * icon.height, 0);
  HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, zeros.data());
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON result = mask ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask) DeleteObject(mask);
  return result;
}

class Win32Window final : public Window {
 public:
  explicit Win32Window(std::string title) : m_title(std::move(title)) {
    // The loop's 50 ms waits would otherwise end on the system's default
    // 15.6 ms timer steps, making every tick about 62 ms.
    timeBeginPeriod(1);
  }

  ~Win32Window() override {
    FreeBuffer();
    if (m_hwnd) DestroyWindow(m_hwnd);
    if (m_icon) DestroyIcon(m_icon);
    if (m_smallIcon) DestroyIcon(m_smallIcon);
    timeEndPeriod(1);
  }

  bool Create(const WindowOptions& options, const Image& icon, std::string* error) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    m_icon = ResourceIcon(SM_CXICON, SM_CYICON);
    m_smallIcon = ResourceIcon(SM_CXSMICON, SM_CYSMICON);
    if (!m_icon) m_icon = MakeIcon(icon);
    if (!m_smallIcon) m_smallIcon = MakeIcon(icon);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &Win32Window::Procedure;
    wc.hInstance = instance;
    wc.hIcon = m_icon;
    wc.hIconSm = m_smallIcon;
    wc.hCursor = nullptr;  // no cursor over the window
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    // A second window in the same process finds the class registered.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      if (error) *error = Text(kWindowNoClass);
      return false;
    }

    m_fullscreen = options.fullscreen;
    if (options.width > 0 && options.height > 0) {
      m_windowWidth = options.width;
      m_windowHeight = options.height;
    }
    const RECT placed = m_fullscreen ? MonitorRect(nullptr) : CentredWindowRect(nullptr);
    if (placed.right <= placed.left || placed.bottom <= placed.top) {
      if (error) *error = Text(kWindowNoScreenSize);
      return false;
    }
    // Full screen has no caption, but the title still names the window in
    // the task bar and the window switcher.
    const std::wstring caption = Utf8ToWide(m_title);
    m_hwnd = CreateWindowExW(kExStyle, kClassName, caption.c_str(), StyleFor(m_fullscreen),
                             placed.left, placed.top, placed.right - placed.left,
                             placed.bottom - placed.top, nullptr, nullptr, instance, this);
    if (!m_hwnd) {
      if (error) *error = Fill(kWindowCannotCreate, {std::to_string(GetLastError())});
      return false;
    }
    if (m_icon) SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    if (m_smallIcon) {
      SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    }
    ShowCursor(FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    Present(Frame());  // black until the first frame arrives
    return true;
  }

  bool WaitEvent(WindowEvent& event, int timeoutMs) override {
    // Messages the game does not care about (mouse, key-ups, characters)
    // are handled without giving up the rest of the wait.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
      MSG msg;
      while (m_events.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) m_events.push_back({WindowEvent::QUIT, 0});
        DispatchMessageW(&msg);
      }
      if (!m_events.empty()) {
        event = m_events.front();
        m_events.pop_front();
        return true;
      }
      DWORD wait = INFINITE;
      if (timeoutMs >= 0) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        wait = static_cast<DWORD>(deadline - now);
      }
      if (MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
          WAIT_TIMEOUT) {
        return false;
      }
    }
  }

  void ClientSize(int* width, int* height) override {
    RECT r{};
    if (!Hidden()) GetClientRect(m_hwnd, &r);
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
  }

  uint32_t* FrameBuffer(int width, int height) override {
    if (width <= 0 || height <= 0 || Hidden()) return nullptr;
    if (!m_bits || m_bufferWidth != width || m_bufferHeight != height) {
      FreeBuffer();
      // A top-down 32-bit DIB section: its rows are the frame's rows, and
      // 0x00RRGGBB is its byte order (blue, green, red, unused).
      BITMAPINFO bi = FrameInfo(width, height);
      void* bits = nullptr;
      m_buffer = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (!m_buffer) return nullptr;
      m_bufferDc = CreateCompatibleDC(nullptr);
      if (!m_bufferDc) {
        FreeBuffer();
        return nullptr;
      }
      m_previous = SelectObject(m_bufferDc, m_buffer);
      m_bits = static_cast<uint32_t*>(bits);
      m_bufferWidth = width;
      m_bufferHeight = height;
    }
    GdiFlush();  // GDI is done with the pixels before the game draws into them
    return m_bits;
  }

  void Present(const Frame& frame) override {
    if (Hidden()) return;
    HDC dc = GetDC(m_hwnd);
    if (!dc) return;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    int covered = 0, coveredHeight = 0;
    if (!frame.Empty()) {
      if (frame.Pixels() == m_bits && frame.Width() == m_bufferWidth &&
          frame.Height() == m_bufferHeight) {
        // Drawn straight into the window's buffer: one copy to the screen.
        BitBlt(dc, 0, 0, frame.Width(), frame.Height(), m_bufferDc, 0, 0, SRCCOPY);
      } else {
        BITMAPINFO bi = FrameInfo(frame.Width(), frame.Height());
        StretchDIBits(dc, 0, 0, frame.Width(), frame.Height(), 0, 0, frame.Width(),
                      frame.Height(), frame.Pixels(), &bi, DIB_RGB_COLORS, SRCCOPY);
      }
      covered = frame.Width();
      coveredHeight = frame.Height();
    }
    // The frame was made for the client size; should the window have
    // changed size since, the rest is black until the next frame.
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (covered < client.right) {
      RECT right{covered, 0, client.right, client.bottom};
      FillRect(dc, &right, black);
    }
    if (coveredHeight < client.bottom) {
      RECT below{0, coveredHeight, covered < client.right ? covered : client.right, client.bottom};
      FillRect(dc, &below, black);
    }
    ReleaseDC(m_hwnd, dc);
  }

  PadState ReadPads() override { return m_pads.Read(GetTickCount64()); }

  void SetClientSize(int width, int height) override {
    if (width <= 0 || height <= 0) return;
    m_windowWidth = width;
    m_windowHeight = height;
    m_haveWindowRect = false;
    if (m_fullscreen || !m_hwnd) return;
    const RECT r = CentredWindowRect(m_hwnd);
    SetWindowPos(m_hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The window's own DPI (per monitor, as the manifest declares); where
  // Windows is older than 10 and has no GetDpiForWindow, the screen's.
  double ScaleFactor() override {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = 0;
    if (getDpiForWindow && m_hwnd) dpi = getDpiForWindow(m_hwnd);
    if (dpi == 0) {
      if (HDC dc = GetDC(nullptr)) {
        dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
        ReleaseDC(nullptr, dc);
      }
    }
    return dpi > 0 ? dpi / 96.0 : 1.0;
  }

  void ShowWarning(const std::string& utf8Text) override {
    const std::wstring text = Utf8ToWide(utf8Text);
    const std::wstring title = Utf8ToWide(m_title);
    MessageBoxW(m_hwnd, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->Handle(hwnd, message, wParam, lParam);
  }

  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_KEYDOWN:
        // Keys pressed with Alt are the system's, as in the SDL layer: AltGr
        // (Ctrl with the right Alt) comes as WM_KEYDOWN, not WM_SYSKEYDOWN.
        if (GetKeyState(VK_MENU) < 0) return 0;
        if (VirtualKeyOfKeyDown(wParam, lParam) == kF11) {
          // The window's own key, not the game's; a held key toggles once.
          if ((lParam & (1 << 30)) == 0) ToggleFullscreen();
          m_events.push_back({WindowEvent::REPAINT, 0});
          return 0;
        }
        // Auto-repeats arrive as key-downs too, and are routed as such.
        m_events.push_back({WindowEvent::KEY_DOWN, VirtualKeyOfKeyDown(wParam, lParam)});
        return 0;
      case WM_SYSKEYDOWN:
        // Keys with Alt, and F10, are the system's: the game never sees
        // them. Alt+F4 still closes the window (it comes back as WM_CLOSE)
        // and Alt+Space opens the system menu of the --window window.
        if (wParam == VK_F4 || wParam == VK_SPACE) break;
        return 0;
      case WM_SYSKEYUP:
      case WM_SYSCHAR:
        // Left to the default handling these would enter the menu loop on
        // Alt or F10, and beep on Alt+letter.
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        m_events.push_back({WindowEvent::REPAINT, 0});
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // the frame covers the client area; erasing would flicker
      case WM_SIZE:
        m_events.push_back({WindowEvent::REPAINT, 0});
        return 0;
      case kDpiChanged:
        // Moved to a screen of another scale, or the scale was changed: a
        // window takes the size Windows suggests for it, full screen covers
        // its monitor again; the next frame is drawn at the new scale.
        if (m_fullscreen) {
          const RECT r = MonitorRect(hwnd);
          SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
          SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_events.push_back({WindowEvent::REPAINT, 0});
        return 0;
      case WM_DISPLAYCHANGE:
        // The screen's resolution changed: full screen covers it again.
        if (m_fullscreen) {
          const RECT r = MonitorRect(hwnd);
          SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
      case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
          SetCursor(nullptr);
          return TRUE;
        }
        break;
      case WM_CLOSE:
        // The window is destroyed with this object, once the loop has ended.
        m_events.push_back({WindowEvent::QUIT, 0});
        return 0;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  static DWORD StyleFor(bool fullscreen) { return fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW; }

  // The whole monitor the window is on (the primary one before there is a
  // window): full screen covers it, task bar included.
  static RECT MonitorRect(HWND hwnd) {
    HMONITOR monitor = hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoW(monitor, &mi)) return RECT{0, 0, 0, 0};
    return mi.rcMonitor;
  }

  // A normal window whose client area has the window size, centred on the
  // monitor.
  RECT CentredWindowRect(HWND hwnd) const {
    const RECT monitor = MonitorRect(hwnd);
    const int left = monitor.left + (monitor.right - monitor.left - m_windowWidth) / 2;
    const int top = monitor.top + (monitor.bottom - monitor.top - m_windowHeight) / 2;
    RECT r{left, top, left + m_windowWidth, top + m_windowHeight};
    AdjustWindowRectEx(&r, StyleFor(false), FALSE, kExStyle);
    return r;
  }

  // F11: full screen becomes a window (where the window was before, or of
  // the --window size, 1024 x 768 without one, centred) and back. The size
  // change arrives as WM_SIZE, a repaint.
  void ToggleFullscreen() {
    RECT target;
    if (m_fullscreen) {
      target = m_haveWindowRect ? m_windowRect : CentredWindowRect(m_hwnd);
    } else {
      GetWindowRect(m_hwnd, &m_windowRect);
      m_haveWindowRect = true;
      target = MonitorRect(m_hwnd);
    }
    m_fullscreen = !m_fullscreen;
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(StyleFor(m_fullscreen) | WS_VISIBLE));
    SetWindowPos(m_hwnd, HWND_TOP, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  }

  // Minimised or not shown: there is nothing to draw into.
  bool Hidden() const { return !m_hwnd || IsIconic(m_hwnd) || !IsWindowVisible(m_hwnd); }

  static BITMAPINFO FrameInfo(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // negative: top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
  }

  void FreeBuffer() {
    if (m_bufferDc) {
      if (m_previous) SelectObject(m_bufferDc, m_previous);
      DeleteDC(m_bufferDc);
    }
    if (m_buffer) DeleteObject(m_buffer);
    m_bufferDc = nullptr;
    m_buffer = nullptr;
    m_previous = nullptr;
    m_bits = nullptr;
    m_bufferWidth = m_bufferHeight = 0;
  }

  std::string m_title;
  bool m_fullscreen = true;
  int m_windowWidth = 1024;  // the client size of the window F11 makes
  int m_windowHeight = 768;
  RECT m_windowRect{};       // where the window was before full screen
  bool m_haveWindowRect = false;
  HWND m_hwnd = nullptr;
  HICON m_icon = nullptr;       // the big icon (Alt+Tab, the task bar)
  HICON m_smallIcon = nullptr;  // the small one (the caption, the task bar's small icons)
  XInputPads m_pads;
  std::deque<WindowEvent> m_events;
  // The frame buffer the game draws into (FrameBuffer), kept selected into
  // a memory DC for BitBlt.
  HBITMAP m_buffer = nullptr;
  HDC m_bufferDc = nullptr;
  HGDIOBJ m_previous = nullptr;
  uint32_t* m_bits = nullptr;
  int m_bufferWidth = 0;
  int m_bufferHeight = 0;
};

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, const Image& icon,
                                     std::string* error) {
  auto window = std::make_unique<Win32Window>(options.title);
  if (!window->Create(options, icon, error)) return nullptr;
  return window;
}

// Everything the exe runs with is linked into it or part of Windows.
// Everything tirva.exe runs with is built into it: zlib (the PNG writer),
// and the compiler's runtime (the C++ library, threads) on mingw-w64's.
std::string HostLibraryVersions() {
  std::string text = std::string("zlib ") + zlibVersion() + "\n";
  text += "GCC runtime (libstdc++, libgcc, winpthreads) " + std::to_string(__GNUC__) + "." +
          std::to_string(__GNUC_MINOR__) + "." + std::to_string(__GNUC_PATCHLEVEL__) + "\n";
  text += std::string("mingw-w64 runtime ") + __MINGW64_VERSION_STR + "\n";
  return text;
}

// The author's tools' message table.
#include "check/tool_messages.h"

namespace {
constexpr const Message* kAll[] = {TIRVA_TOOL_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
}  // namespace

MessageList ToolMessages() { return {kAll, sizeof kAll / sizeof kAll[0]}; }

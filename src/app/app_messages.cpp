// The command line's and the window's message tables.
#include "app/app_messages.h"

#include "app/start_messages.h"

namespace {
constexpr const Message* kApp[] = {TIRVA_APP_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
constexpr const Message* kStart[] = {TIRVA_START_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
}  // namespace

MessageList AppMessages() { return {kApp, sizeof kApp / sizeof kApp[0]}; }
MessageList StartMessages() { return {kStart, sizeof kStart / sizeof kStart[0]}; }

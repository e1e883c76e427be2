// The page's calls into the core, as a C interface over bytes: the page
// writes one message into the session's input area, asks for a call by its
// number, and reads the answer from the session's output area (calls.h,
// messages.h). The page computes nothing itself; every name and wording it
// shows comes from the core too.

#include <emscripten/emscripten.h>

#include "calls.h"
#include "messages.h"

using armorchance::web::Session;

extern "C" {

// The format of the messages, which the page checks before its first call.
EMSCRIPTEN_KEEPALIVE unsigned ac_message_format() { return armorchance::web::kMessageFormat; }

EMSCRIPTEN_KEEPALIVE Session* ac_session_new() { return new Session; }

// Where the page writes its next message of `size` bytes.
EMSCRIPTEN_KEEPALIVE unsigned char* ac_input(Session* s, int size) {
  s->input.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return s->input.data();
}

// Runs call `number` on the message in the input area: the answer's size in
// the output area, or -1 for a refused message.
EMSCRIPTEN_KEEPALIVE int ac_call(Session* s, int number) {
  return armorchance::web::RunCall(*s, number);
}

EMSCRIPTEN_KEEPALIVE const unsigned char* ac_output(const Session* s) {
  return s->output.Bytes().data();
}

}  // extern "C"

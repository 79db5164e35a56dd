// The sounds the hotspot editors make: two short high tones when drawing
// may start (on entry, and when Space begins another shape), one when the
// editor is left without saving.
#pragma once

namespace htx {

struct Context;

void signal_ready(Context& ctx);      // 880 Hz, a pause Esc cuts short, 880 Hz
void signal_cancelled(Context& ctx);  // 880 Hz once

}  // namespace htx

// The records that belong to pictures, animations, ANSI screens, music and
// printing, each reached through one entry point here. Until those parts
// of the reader exist, each does what the real performer does when it
// cannot work: the picture and ANSI screen are not shown (failed flag, and
// the run ends), an animation or a mode test fails, nothing plays, nothing
// prints.
#pragma once

#include <cstdint>

#include "engine/actions/action_records.h"
#include "engine/document/card_ref.h"

namespace htx {

struct Context;

bool perform_graphic(Context& ctx, const RecordView& record);  // false ends the run
bool perform_ansi(Context& ctx, const RecordView& record);     // false ends the run
void perform_flic(Context& ctx, const RecordView& record);
void perform_try_mode(Context& ctx, const RecordView& record);
void perform_play(Context& ctx, const RecordView& record);
void perform_graphic_box(Context& ctx, const RecordView& record);
void perform_graphic_text(Context& ctx, const RecordView& record);
// PRINT, and the PRINT choice of a menu (`record` empty: the card named by
// print_ref, else the current card).
void perform_print(Context& ctx, const RecordView* record);
// HOTSPOT: true when a body of records follows the record.
bool define_hotspot(Context& ctx, const RecordView& record);
// SET MODE: false when the display cannot show the mode.
bool set_video_mode(Context& ctx, int mode);

}  // namespace htx

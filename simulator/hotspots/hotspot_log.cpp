#include "simulator/hotspots/hotspot_log.h"

#include "engine/content/pictures.h"
#include "engine/context.h"
#include "engine/shell/files.h"
#include "simulator/hotspots/hotspot_record.h"
#include "simulator/hotspots/hotspot_screens.h"

namespace htx {
namespace {

// The log ready to be appended to: created on the first save, else opened
// as it is (a log that has gone is not made again) and wound to its end.
int open_log(Context& ctx, HotspotLog& log) {
  ctx.current_file_name = log.path;
  if (!log.created) {
    log.created = true;
    return file_open(ctx, kOpenCreate);
  }
  const int handle = file_open(ctx, kOpenUpdate);
  if (handle < 0) return handle;
  if (!file_seek(ctx, handle, -1)) {
    file_close(ctx, handle);
    return -1;
  }
  return handle;
}

}  // namespace

void write_hotspot_log(Context& ctx, HotspotLog& log, const HotspotShapes& shapes) {
  const int handle = open_log(ctx, log);
  if (handle < 0) return;
  // The description is asked on the text screen, over a picture too.
  if (ctx.machine.graphics.active()) cover_picture_with_text_screen(ctx);
  const bool described = describe_hotspot(ctx);
  if (run_ended(ctx)) {
    file_close(ctx, handle);
    return;
  }
  const std::string record = hotspot_record(shapes, described ? ctx.error_text : "");
  (void)file_write(ctx, handle, record.data(), uint16_t(record.size()));
  ctx.error_text.clear();
  repaint_screen(ctx);
  file_close(ctx, handle);
}

}  // namespace htx

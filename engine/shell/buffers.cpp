#include "engine/shell/buffers.h"

#include <new>

namespace htx {

bool SharedBuffers::allocate() {
  try {
    work_buffer.assign(kWorkBufferBytes, 0);
    codec_work.assign(kCodecWorkBytes, 0);
    screen_save.assign(kScreenSaveBytes, 0);
    box_save.assign(kBoxSaveBytes, 0);
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  return true;
}

void SharedBuffers::release() {
  for (auto* buffer : {&work_buffer, &codec_work, &screen_save, &box_save}) {
    buffer->clear();
    buffer->shrink_to_fit();
  }
}

}  // namespace htx

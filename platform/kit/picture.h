// What a picture decoder reports. Pictures come from authors' disks and may
// be damaged: a decoder draws what it can read and says whether that was
// the whole picture; it refuses, drawing nothing, what is not a picture of
// its kind at all.
#pragma once

namespace htx::kit {

enum class PictureStatus {
  drawn,    // the whole picture
  damaged,  // the data broke off or went wrong; what came before is drawn
  refused,  // not a picture of this kind (or of a form the kit draws)
};

// The kit reports a shown picture for a whole or a damaged one, so that a
// picture card with a broken picture still gets its hotspots.
constexpr bool picture_shown(PictureStatus s) { return s != PictureStatus::refused; }

}  // namespace htx::kit

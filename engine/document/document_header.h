// The document header: validation, every optional field in order, the
// author's colours and the card window geometry derived from the bars and
// the frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htx {

struct Context;
struct DocumentState;

constexpr size_t kHeaderFixedBytes = 24;
constexpr size_t kHeaderFirstReadBytes = 1024;

// Header flag bits the document store itself acts on.
constexpr uint16_t kFlagAForbidden = 1u << 1;
constexpr uint16_t kFlagBScrollAll = 1u << 0;
constexpr uint16_t kFlagBAuthorColours = 1u << 3;
constexpr uint16_t kFlagBAltStart = 1u << 4;
constexpr uint16_t kFlagCVolumeEntries = 1u << 0;
constexpr uint16_t kFlagCTwoVolumeDirs = 1u << 1;
constexpr uint16_t kFlagCHelpCard = 1u << 2;
constexpr uint16_t kFlagCPrintFileName = 1u << 4;
constexpr uint16_t kFlagCSpareRef1 = 1u << 5;
constexpr uint16_t kFlagCSpareRef2 = 1u << 6;
constexpr uint16_t kFlagDTitleBar = 1u << 0;
constexpr uint16_t kFlagDCommandBar = 1u << 1;
constexpr uint16_t kFlagDCommandBarOnTop = 1u << 2;
constexpr uint16_t kFlagDFrame = 1u << 5;
constexpr uint16_t kFlagDDocTitlePos = 1u << 6;
constexpr uint16_t kFlagDCardTitlePos = 1u << 7;
constexpr uint8_t kFlagETopBar = 1u << 0;
constexpr uint8_t kFlagEBottomBar = 1u << 1;
constexpr uint8_t kFlagEHotAreas = 1u << 2;

// Reads the header from the first `count` bytes of the document (which may
// be unscrambled in place; `capacity` is the size of the buffer holding
// them). Fails with 8 for a header that is not one of ours or is damaged,
// 1 when the hot areas cannot be held.
bool read_document_header(Context& ctx, DocumentState& doc, uint8_t* data, size_t count,
                          size_t capacity);

// Length of the header: the directory starts here.
size_t header_length(const DocumentState& doc);

void compute_window_geometry(DocumentState& doc);

}  // namespace htx

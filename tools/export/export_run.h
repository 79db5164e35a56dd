// Exporting a document: it is opened through the reader's own document
// store, codec and card drawing (so every stored form the reader opens
// exports), every card is visited in topic order and written as a page of a
// static web site or into one text file. A card that cannot be read is
// reported with the reader's message and skipped; the rest still exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/dos/dos.h"

namespace htx::exporting {

enum class ExportFormat { html, text };

struct ExportOptions {
  ExportFormat format = ExportFormat::html;
  // Messages and the progress bar go here; the bar only when `progress`.
  std::FILE* messages = stderr;
  bool progress = false;
  dos::DriveMap drives;  // default: C: is /
  // The walk stops after this many cards (the fuzz target keeps each of
  // its inputs to a few pages); a user's export always takes them all.
  size_t most_cards = SIZE_MAX;
};

struct ExportSummary {
  int status = 0;  // 0 everything exported, 1 a card skipped or the export failed
  int cards = 0;   // cards written
  int skipped = 0;
  size_t document_bytes = 0;  // the document and its volumes
  size_t output_bytes = 0;
};

// Exports DOCUMENT (a Linux path) into the directory `out_dir` (made when
// missing): index.html, search.html and a page per card, or DOCUMENT's
// name with .txt for --text.
ExportSummary export_document(const std::string& document, const std::string& out_dir, const ExportOptions& options);

}  // namespace htx::exporting

// The simulator's catalogue: its fragments end at 498 and its fixed texts
// begin at 499.
#include "engine/ui/catalogue.h"
#include "engine/ui/support_phone.h"

namespace htx {
namespace {

constexpr std::string_view kFragments[] = {
    "",                                    // 0
    "Not ",                                // 1
    "enough memory",                       // 2
    "Unable to ",                          // 3
    "open ",                               // 4
    "Too many ",                           // 5
    "find ",                               // 6
    "read ",                               // 7
    "Nothing to do!",                      // 8
    "a non-Event link leads to",           // 9
    "Error in button",                     // 10
    "or execute ",                         // 11
    "write ",                              // 12
    "Layout error: button script ",        // 13
    "file",                                // 14
    "Field ",                              // 15
    "does not exist",                      // 16
    "is wrong width",                      // 17
    " an Event",                           // 18
    "",                                    // 19: not used
    " card ",                              // 20
    "A printing error has occurred",       // 21
    "Printer not ready",                   // 22
    "Overwrite existing file?  (Answer \"No\" to append)",  // 23
    " has not been compiled",              // 24
    "is ",                                 // 25
    HTX_REPORT_TO_SUPPORT,                 // 26
    "and include copies of files MEMCHECK.LOG and DEBUG.LOG",  // 27
    "Card ",                               // 28
    "Bad or missing ",                     // 29
    "s ",                                  // 30
    "Invalid ",                            // 31
    "number you can use ",                 // 32
    "link",                                // 33
    "The ",                                // 34
    "highest ",                            // 35
    "lowest ",                             // 36
    "FATAL ERROR",                         // 37
    "restore initial conditions",          // 38
    "directory ",                          // 39
    "has no ",                             // 40
    "project ",                            // 41
    "Here we use our imagination",         // 42
    "",                                    // 43: end of table
};

constexpr Recipe kRecipes[] = {
    {{255}},                       // 0  ARG
    {{1, 2}},                      // 1  Not enough memory
    {{3, 4, 254}},                 // 2  Unable to open FILE
    {{5, 14, 30, 4}},              // 3  Too many files open
    {{3, 6, 254}},                 // 4  Unable to find FILE
    {{3, 7, 254}},                 // 5  Unable to read FILE
    {{8}},                         // 6  Nothing to do!
    {{15, 17}},                    // 7  Field is wrong width
    {{15, 16}},                    // 8  Field does not exist
    {{3, 12, 254}},                // 9  Unable to write FILE
    {{37, 252, 3, 38}},            // 10 FATAL ERROR: Unable to restore initial conditions
    {{254, 252, 39, 40, 41, 14}},  // 11 FILE: directory has no project file
    {{254, 252, 14, 247, 40, 41, 39}},  // 12 FILE: file has no project directory
    {{34, 35, 32, 25, 255}},       // 13 The highest number you can use is ARG
    {{34, 36, 32, 25, 255}},       // 14 The lowest number you can use is ARG
    {{29, 14, 252, 254}},          // 15 Bad or missing file: FILE
    {{28, 254, 24}},               // 16 Card FILE has not been compiled
    {{245, 31, 33, 252, 9, 18, 20}},  // 17 TEXT Invalid link: ... an Event card
    {{10, 252, 245}},              // 18 Error in button: TEXT
    {{13, 245}},                   // 19 Layout error: button script TEXT
    {{26, 248, 27, 252, 245}},     // 20 internal error: TEXT
    {{23}},                        // 21
    {{22}},                        // 22
    {{21}},                        // 23
    {{3, 6, 11, 254}},             // 24 Unable to find or execute FILE
    {{0}},                         // 25 not used
    {{42, 250}},                   // 26 Here we use our imagination...
};

constexpr std::string_view kFixed[] = {
    "Version 2.11",                 // 499
    "~Okay",                        // 500
    "~Help",                        // 501
    "~Yes",                         // 502
    "~No",                          // 503
    "~Cancel",                      // 504
    "F1:Help",                      // 505
    "Esc:Cancel",                   // 506
    "F10:Done",                     // 507
    "Target:",                      // 508
    "PRINT",                        // 509
    "F5:Print",                     // 510
    "( ) Print to ~printer",        // 511
    "( ) Print to ~disk file",      // 512
    "Layout:",                      // 513
    "[  ] ~Top margin",             // 514
    "[  ] ~Bottom margin",          // 515
    "[  ] ~Left margin",            // 516
    "Printer:",                     // 517
    "[  ] ~Page length",            // 518
    "[  ] ~Delay between pages",    // 519
    "Printer ~setup string",        // 520
    "PRINT OPTIONS",                // 521
};
static_assert(std::size(kFixed) == 23);
static_assert(std::size(kRecipes) == 27);

constexpr Catalogue kSimulator{
    kFragments, 499, kFixed, kRecipes,
    500,  // "~Okay"
    20,   // internal error
    24,   // "Unable to find or execute "
    "To return to Simulator, type EXIT and press <ENTER>\r\n",
    22,  // "Printer not ready"
    23,  // "A printing error has occurred"
    21,  // "Overwrite existing file?  (Answer "No" to append)"
    10,  // "FATAL ERROR: Unable to restore initial conditions"
};

}  // namespace

const Catalogue& simulator_catalogue() { return kSimulator; }

}  // namespace htx

// The reader's catalogue.
#include "reader/reader_catalogue.h"

#include "engine/ui/support_phone.h"

namespace htx {
namespace {

constexpr std::string_view kFragments[] = {
    "",                                          // 0
    "Not ",                                      // 1
    "enough memory",                             // 2
    "Unable to ",                                // 3
    "open ",                                     // 4
    "Too many ",                                 // 5
    "find ",                                     // 6
    "read ",                                     // 7
    "restore initial conditions",                // 8
    "Specify an HTX file created with Varkon",   // 9
    "File corrupted, or version incompatible",   // 10
    "or execute ",                               // 11
    "write ",                                    // 12
    "FATAL ERROR",                               // 13
    "file",                                      // 14
    HTX_REPORT_TO_SUPPORT,                       // 15
    "The ",                                      // 16
    "highest ",                                  // 17
    "lowest ",                                   // 18
    "number you can use ",                       // 19
    " card ",                                    // 20
    "A printing error has occurred",             // 21
    "Printer not ready",                         // 22
    "Overwrite existing file?  (Answer \"No\" to append)",  // 23
    "s ",                                        // 24
    "is ",                                       // 25
    "Bad or missing ",                           // 26
    "Notepad ",                                  // 27
    " too long to load completely",              // 28
    "No index file was provided",                // 29
    "",                                          // 30
    "",                                          // 31
    "",                                          // 32: end of table
};

constexpr Recipe kRecipes[] = {
    {{255}},                  // 0  ARG
    {{1, 2}},                 // 1  Not enough memory
    {{3, 4, 254}},            // 2  Unable to open FILE
    {{5, 14, 24, 4}},         // 3  Too many files open
    {{3, 6, 254}},            // 4  Unable to find FILE
    {{3, 7, 254}},            // 5  Unable to read FILE
    {{3, 6, 11, 254}},        // 6  Unable to find or execute FILE
    {{9}},                    // 7
    {{10}},                   // 8
    {{3, 12, 254}},           // 9  Unable to write FILE
    {{13, 252, 3, 8}},        // 10 FATAL ERROR: Unable to restore initial conditions
    {{22}},                   // 11
    {{21}},                   // 12
    {{16, 17, 19, 25, 255}},  // 13 The highest number you can use is ARG
    {{16, 18, 19, 25, 255}},  // 14 The lowest number you can use is ARG
    {{26, 14, 252, 254}},     // 15 Bad or missing file: FILE
    {{23}},                   // 16
    {{15, 252, 245}},         // 17 internal error: TEXT
    {{27, 14, 247, 254, 28}}, // 18 Notepad file FILE too long to load completely
    {{29}},                   // 19
};

constexpr std::string_view kFixed[] = {
    "",                                                    // 500
    "~Help",                                               // 501
    "~Yes",                                                // 502
    "~No",                                                 // 503
    "~Cancel",                                             // 504
    "F1:Help",                                             // 505
    "Esc:Cancel",                                          // 506
    "~Okay",                                               // 507
    "Target:",                                             // 508
    "PRINT",                                               // 509
    "F5:Print",                                            // 510
    "( ) Print to ~printer",                               // 511
    "( ) Print to ~disk file",                             // 512
    "Layout:",                                             // 513
    "[  ] ~Top margin",                                    // 514
    "[  ] ~Bottom margin",                                 // 515
    "[  ] ~Left margin",                                   // 516
    "Printer:",                                            // 517
    "[  ] ~Page length",                                   // 518
    "[  ] ~Delay between pages",                           // 519
    "Printer ~setup string (if needed)",                   // 520
    "To return to the Reader, type EXIT and press <ENTER>\r\n",  // 521
    "\r\nRequires DOS 3.1 or higher\r\n",                  // 522
    "\r\nNot enough memory\r\n",                           // 523
    "", "", "", "", "", "", "",                            // 524-530
    "F4:Default colors",                                   // 531
    "F5:Author's colors",                                  // 532
    "F6:Your CFG colors",                                  // 533
    "F7:Save CFG file",                                    // 534
    "F10:Done",                                            // 535
    "",                                                    // 536
    "CHANGING COLORS",                                     // 537
    "MOUSE:",                                              // 538
    "* Click on a color item in the screen mockup",        // 539
    "* Change its color by clicking in the color box",     // 540
    "KEYBOARD:",                                           // 541
    "* Move the cursor to an item in the screen mockup",   // 542
    "* Press <Enter> to select the item at the cursor",    // 543
    "* Press <Tab> to switch to the color box",            // 544
    "* Move the cursor to a color value in the color box", // 545
    "* Press <Enter> to assign color to selected item",    // 546
    "* Press <Tab> to return to the screen mockup",        // 547
    "\xF0" "More" "\xF0",                                  // 548
    "~File",                                               // 549
    "NOTEPAD",                                             // 550
    "Topic:",                                              // 551
    "Card:",                                               // 552
    "Line:",                                               // 553
    "File:",                                               // 554
    "F2:Edit topic",                                       // 555
    "Del:Delete note",                                     // 556
    "F5:Jump to card",                                     // 557
    "F10:Open note",                                       // 558
    "BROWSE NOTES",                                        // 559
    "TO PRINTER:",                                         // 560
    "* Top margin:  blank lines at top of page",           // 561
    "* Bottom margin:  blank lines at bottom of page",     // 562
    "* Page length:  Total lines on page (including blanks)",  // 563
    "* Delay:  seconds to pause between pages",            // 564
    "* Setup string: e.g. \"27,88,87...\"",                // 565
    "MARK TEXT TO PRINT:",                                 // 566
    "* Press and release <Shift> to show the cursor",      // 567
    "* Move cursor to beginning of desired block",         // 568
    "* Hold down <Shift>, move cursor to end of block",    // 569
    "* Release <Shift>, then give the Print command",      // 570
    "* Press <Esc> or <Alt-F> to open the menu",           // 571
    "* New note is \"attached\" to the current location",  // 572
    "in whatever card you are viewing",                    // 573
    "* Notes are saved automatically to TXT files",        // 574
    "BROWSE NOTES:",                                       // 575
    "* Edit topic:  change the description of a note",     // 576
    "* Delete:  remove attached note, delete TXT file",    // 577
    "* Jump:  go to card to which note is attached",       // 578
    "* <Alt-M> Minimize:  keep Notepad in memory while",   // 579
    "you go back to reading (current note remains)",       // 580
    "* <Alt-F4> Close:  close Notepad (files are saved)",  // 581
    "",                                                    // 582
    "~Keyword: [",                                         // 583
    "]",                                                   // 584
    "Found",                                               // 585
    "SEARCH",                                              // 586
    "Enter:Start",                                         // 587
    "* Indexed words appear below as you type",            // 588
    "* To scroll the list, press <Tab> to enter box",      // 589
    "* Numbers at right are each word's hit-count",        // 590
    "* Press <Enter> to jump to the first occurrence",     // 591
    "of word hilited in list",                             // 592
    "WHILE READING:",                                      // 593
    "* Press any <+> key to jump to next hit",             // 594
    "* Press any <-> key to jump to previous hit",         // 595
    "* Press <Space> to clear hilite",                     // 596
    "NAVIGATING HYPERTEXT",                                // 597
    "* Move selection bar with <Tab> or <Up/Down> arrows", // 598
    "* Jump through link with <Right> arrow or <Enter>",   // 599
    "* Return with <Left> arrow or <Backspace>",           // 600
    "* Press <Home> to return to beginning",               // 601
    "* Click left button on a link to jump through it",    // 602
    "* Click right button to return",                      // 603
    "Other commands and available features depend on",    // 604
    "document customizations chosen by the author.",      // 605
    "* Move selection bar with <Tab> or <Arrow> keys",     // 606
    "* Jump through selected link with <Enter>",           // 607
    "* Return with <Backspace>",                           // 608
    "EDIT SHORTCUTS",                                      // 609
    "CURSOR",                                              // 610
    "* Word right: <Ctl-F> = <Ctl-Right>",                 // 611
    "* Word left: <Ctl-A> = <Ctl-Left>",                   // 612
    "* Beginning of note: <Ctl-Home>",                     // 613
    "* End of note: <Ctl-End>",                            // 614
    "* Scroll Up: <Ctl-W> = <Ctl-PgUp>",                   // 615
    "* Scroll Down: <Ctl-Z> = <Ctl-PgDn>",                 // 616
    "DELETE:",                                             // 617
    "* Word right: <Ctl-T>",                               // 618
    "* Word left: <Ctl-Backspace>",                        // 619
    "* To end of line: <Ctl-Enter>",                       // 620
    "PgUp",                                                // 621
    "PgDn",                                                // 622
    "",                                                    // 623: end of table
};
static_assert(std::size(kFixed) == 124);
static_assert(std::size(kRecipes) == 20);

constexpr Catalogue kReader{
    kFragments, 500, kFixed, kRecipes,
    507,  // "~Okay"
    17,   // internal error
    6,    // "Unable to find or execute "
    kFixed[521 - 500],
};

}  // namespace

const Catalogue& reader_catalogue() { return kReader; }

}  // namespace htx

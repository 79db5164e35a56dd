// The support telephone number, a setting of the build (HTX_SUPPORT_PHONE);
// a build that names none asks the user to look the number up instead.
#pragma once

#ifndef HTX_SUPPORT_PHONE
#define HTX_SUPPORT_PHONE ""
#endif

#define HTX_DEFAULT_SUPPORT_PHONE "the support number in your manual"

// The internal-error fragment of both programs, number included.
#define HTX_REPORT_TO_SUPPORT_AT "Please report the following error to Quillmere at "
#define HTX_REPORT_TO_SUPPORT                                                      \
  (sizeof(HTX_SUPPORT_PHONE) > 1 ? HTX_REPORT_TO_SUPPORT_AT HTX_SUPPORT_PHONE      \
                                 : HTX_REPORT_TO_SUPPORT_AT HTX_DEFAULT_SUPPORT_PHONE)

// Another program that writes, renames over or deletes a profile while the
// editor holds it open: Windows lets none do so (the editor shares the file
// for reading alone), so such a case has nothing to test there.
#pragma once

#include <QTest>

#ifdef _WIN32
#define TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE() \
    QSKIP("Windows lets no other program write, rename over or delete a profile that the editor holds open")
#else
#define TEMBREL_SKIP_WHERE_OTHERS_CANNOT_CHANGE_AN_OPEN_PROFILE() (void)0
#endif

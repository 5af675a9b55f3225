#include "HijriLib.h"

dateRec todayHijri() {
    return gregorianRecToHijri(todayGregorian());
}

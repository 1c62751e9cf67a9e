#pragma once

#include <QtGlobal>

// Whether the count'th of a repeated event is logged: the first, then each tenfold (1, 10,
// 100, ...), so that a peer that keeps at it cannot fill the log while each is counted.
inline bool isLogMark(quint32 count)
{
    quint32 mark = 1;
    while (mark < count && mark <= 0xFFFFFFFFu / 10)
        mark *= 10;
    return mark == count;
}

#include "PressureEntry.h"

#include "ManualTestArithmetic.h"

#include <QtGlobal>
#include <cmath>

void PressureEntry::setShown(float storedMmHg, double shown)
{
    m_stored = storedMmHg;
    m_shown = shown;
    m_known = true;
}

bool PressureEntry::untouched(double entered) const
{
    // A stored value that is no number has no place in the range: what the box shows
    // for it is taken instead.
    return m_known && entered == m_shown && std::isfinite(m_stored);
}

float PressureEntry::mmHg(double entered, double unitPerMmHg) const
{
    if (untouched(entered) || unitPerMmHg == 0.0)
        return qBound(m_min, m_stored, m_max);
    return float(qBound(double(m_min), entered / unitPerMmHg, double(m_max)));
}

short PressureEntry::wholeMmHg(double entered, double unitPerMmHg) const
{
    const float mmHg = untouched(entered)
                           ? m_stored
                           : float(ManualTestArithmetic::backPressureToMmHg(entered, unitPerMmHg));
    return short(std::lround(qBound(m_min, mmHg, m_max)));
}

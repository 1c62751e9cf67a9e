#pragma once

// One stored pressure (mmHg) shown in the operator's unit and taken back from its box.
// The box shows the stored value rounded to the unit's decimals (300 mmHg shows as
// 5.80 PSI, which is 299.947 mmHg), so what it shows is converted back only when the
// operator has changed it: a pressure nobody touched keeps its stored value, and a
// verdict against it stays as it was.
class PressureEntry
{
public:
    // The range in mmHg that a pressure taken back is kept within.
    PressureEntry(float minMmHg, float maxMmHg) : m_min(minMmHg), m_max(maxMmHg) {}

    // The stored pressure and what its box shows for it, after the box's own clamping
    // and rounding; until then every entry counts as changed.
    void setShown(float storedMmHg, double shown);

    // The pressure to store for what the box holds, given the size of one mmHg in the
    // operator's unit: the stored pressure when the box still shows it, else the entry
    // divided by that size, unrounded; either kept within the range.
    float mmHg(double entered, double unitPerMmHg) const;
    // The same in whole mmHg (a back pressure): an entry is rounded to the nearest whole
    // mmHg, halves away from zero, before it is kept within the range.
    short wholeMmHg(double entered, double unitPerMmHg) const;

private:
    bool untouched(double entered) const;

    float m_min;
    float m_max;
    float m_stored = 0.0f;
    double m_shown = 0.0;
    bool m_known = false;
};

#pragma once
// PenaltyTable: the in-memory penalty allowances `gintPenalty`, 16-bit values
// subscripted by penalty index (0 to 81) and handicap class (0 to the highest
// loaded class). Before anything is loaded it has no cells. Every read or
// write outside its bounds throws orvane::Error 9 "Subscript out of range";
// nothing ever reads outside them.

#include "common/Error.h"

#include <cstdint>
#include <vector>

namespace orvane {

class PenaltyTable {
public:
    static constexpr int IndexCount = 82; // indexes 0..81

    bool hasCells() const { return !m_cells.empty(); }
    // The highest class held; -1 while there are no cells.
    int highestClass() const { return hasCells() ? m_classes - 1 : -1; }
    // Gives cells for classes 0..highestClass, all 0.
    void resize(int highestClass);
    void clear();

    int16_t operator()(int index, int handiClass) const { return m_cells[slot(index, handiClass)]; }
    int16_t at(int index, int handiClass) const { return m_cells[slot(index, handiClass)]; }
    void set(int index, int handiClass, int16_t value) { m_cells[slot(index, handiClass)] = value; }

private:
    std::size_t slot(int index, int handiClass) const
    {
        if (index < 0 || index >= IndexCount || handiClass < 0 || handiClass >= m_classes)
            throw Error(err::SubscriptOutOfRange);
        return std::size_t(handiClass) * IndexCount + std::size_t(index);
    }
    std::vector<int16_t> m_cells;
    int m_classes = 0;
};

inline void PenaltyTable::resize(int highestClass)
{
    m_classes = highestClass < 0 ? 0 : highestClass + 1;
    m_cells.assign(std::size_t(m_classes) * IndexCount, 0);
}

inline void PenaltyTable::clear()
{
    m_cells.clear();
    m_classes = 0;
}

} // namespace orvane

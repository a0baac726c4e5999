#pragma once
// TTabListBox: a list box whose tab stops are percentages of its own width, so that TAB
// separated columns keep their proportions at any width.

#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class EOrderException : public Exception {
public:
    using Exception::Exception;
};

class TTabListBox : public TListBox {
public:
    // The list box expands TABs from the start, at its default stops until values are given.
    explicit TTabListBox(TComponent* AOwner);

    // "20, 40": the first entry always, then each further one up to the first 0.
    std::string TabPercentages() const;
    // Up to ten whole numbers from 0 to 200 in increasing order, separated by commas or blanks.
    // EOrderException or EConvertError leave the values as they were.
    void SetTabPercentages(const std::string& text);

    void SetBounds(int left, int top, int width, int height) override;

    // The stops last given to the list box, in dialog units.
    const std::vector<int>& TabStops() const { return tabStops_; }

protected:
    // Widths given by alignment or by the user reach the control without SetBounds.
    void Resized() override;

private:
    void SetTabStops();

    std::array<std::int16_t, 10> TabValues{};
    std::vector<int> tabStops_;
    int stopsWidth_ = -1; // the width tabStops_ were computed for
};

#pragma once

#include "vcl/outline_model.h"

// A tree that counts the runs of its click event (each change of the selected row).
class CountingOutline : public TOutlineModel {
public:
    int clicks = 0;

protected:
    void SelectedRowChanged() override { ++clicks; }
};

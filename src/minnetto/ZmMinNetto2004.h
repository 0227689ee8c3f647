#pragma once
// Minimum net of one table cell, year set "2004".

#include "minnetto/ZmMinNetto2002bis2004.h"
#include "tax/ZmSteuern2004.h"

namespace zm {

class ZmMinNetto2004 : public ZmMinNetto2002bis2004<ZmSteuern2004> {
public:
    explicit ZmMinNetto2004(ZmSteuern2004& steuern);
};

} // namespace zm

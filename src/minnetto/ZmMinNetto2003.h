#pragma once
// Minimum net of one table cell, year set "2003".

#include "minnetto/ZmMinNetto2002bis2004.h"
#include "tax/ZmSteuern2002.h"

namespace zm {

class ZmMinNetto2003 : public ZmMinNetto2002bis2004<ZmSteuern2002> {
public:
    explicit ZmMinNetto2003(ZmSteuern2002& steuern);
};

} // namespace zm

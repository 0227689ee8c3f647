#include "minnetto/ZmMinNetto2003.h"

namespace zm {

namespace {

const ZmMinNettoSaetze kSaetze2003{
    .BBGWest = 510000,
    .BBGOst = 425000,
    .BBGKV = 345500, // 3455.00 euros, deliberately not 3450.00
    .Geringverdienergrenze = 32500,
    .KVSatz = 7.0_ext,
    .PVSatz = 0.85_ext,
    .RVSatz = 9.75_ext,
    .AVSatz = 3.25_ext,
    .Steuerzuschlag = 8,
};

} // namespace

ZmMinNetto2003::ZmMinNetto2003(ZmSteuern2002& steuern) : ZmMinNetto2002bis2004(steuern, kSaetze2003) {}

} // namespace zm

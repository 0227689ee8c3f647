#include "minnetto/ZmMinNetto2002.h"

namespace zm {

namespace {

const ZmMinNettoSaetze kSaetze2002{
    .BBGWest = 450000,
    .BBGOst = 375000,
    .BBGKV = 337500,
    .Geringverdienergrenze = 32500,
    .KVSatz = 6.8_ext,
    .PVSatz = 0.85_ext,
    .RVSatz = 9.55_ext,
    .AVSatz = 3.25_ext,
    .Steuerzuschlag = 8,
};

} // namespace

ZmMinNetto2002::ZmMinNetto2002(ZmSteuern2002& steuern) : ZmMinNetto2002bis2004(steuern, kSaetze2002) {}

} // namespace zm

#include "minnetto/ZmMinNetto2004.h"

namespace zm {

namespace {

const ZmMinNettoSaetze kSaetze2004{
    .BBGWest = 515000,
    .BBGOst = 435000,
    .BBGKV = 348750,
    .Geringverdienergrenze = 32500,
    .KVSatz = 7.14_ext,
    .PVSatz = 0.85_ext,
    .RVSatz = 9.75_ext,
    .AVSatz = 3.25_ext,
    .Steuerzuschlag = 8,
};

} // namespace

ZmMinNetto2004::ZmMinNetto2004(ZmSteuern2004& steuern) : ZmMinNetto2002bis2004(steuern, kSaetze2004) {}

} // namespace zm

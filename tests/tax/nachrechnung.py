#!/usr/bin/env python3
"""Recomputes wage-tax figures of the tests in tests/tax that no worked example
gives, from the tariff's steps, independently of the C++ calculators.

Arithmetic as the calculators do it: every operation is rounded to the nearest
80-bit Extended value (64-bit significand, ties to even), a money value is a
whole number of ten-thousandths ("raw") that enters expressions as that number,
and storing as money rounds the raw value to a whole number, ties to even.
Only the branches that the figures below pass through are followed (tax
classes 1 to 4 among them); a branch left out stops the script.

Prints each figure and exits 1 if one differs from the value the C++ test
expects. With --dezimal every Extended operation is exact instead, to show
which figures depend on the binary rounding (the checks of the arithmetic
itself then fail, as they should).
"""
import sys
from decimal import Decimal
from fractions import Fraction

EXAKT = "--dezimal" in sys.argv[1:]


def ext(x):
    """The Extended value nearest to x, ties to even."""
    x = Fraction(x)
    if x == 0 or EXAKT:
        return x
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    skala = Fraction(2) ** (63 - e)  # a × skala lies in [2^63, 2^64)
    return (1 if x > 0 else -1) * Fraction(round(a * skala)) / skala


class E:
    """An Extended value; each operation is rounded as the x87 unit rounds it."""

    def __init__(self, x):
        self.v = ext(x)

    @staticmethod
    def of(x):
        return x if isinstance(x, E) else E(x)

    def __add__(self, o):
        return E(self.v + E.of(o).v)

    def __sub__(self, o):
        return E(self.v - E.of(o).v)

    def __mul__(self, o):
        return E(self.v * E.of(o).v)

    def __truediv__(self, o):
        return E(self.v / E.of(o).v)


def c(text):
    """A decimal constant of a formula: the nearest Extended value."""
    return E(Fraction(text))


def trunc(x):
    """Toward zero to a whole number."""
    return int(x)  # int() of a Fraction truncates toward zero


# Money values are plain ints holding the raw value.
def geld(text):
    return int(Fraction(str(text)) * 10000)


def roh(m):
    """A money value entering an expression: its raw value."""
    return E(m)


def speichern(e):
    """Stores a result in raw units as money."""
    return round(e.v)  # round() of a Fraction ties to even


def speichern_betrag(e):
    """Stores an Extended amount as money: one more multiplication by 10000 first."""
    return speichern(e * 10000)


def betrag(m):
    """A money value assigned to an Extended variable."""
    return roh(m) / 10000


# The rounding helpers on money: exact on a value with four decimals.
def abrunden_euro(m):
    return trunc(Fraction(m, 10000)) * 10000


def aufrunden_euro(m):
    return trunc(Fraction(m + 9900, 10000)) * 10000


def abrunden_cent(m):
    return trunc(Fraction(m, 100)) * 100


def aufrunden_cent(m):
    return trunc(Fraction(m * 100 + 9000, 10000)) * 100


def runde_cent(m):
    return trunc(Fraction(m * 100 + 5000, 10000)) * 100


def abschneiden(modus, e):
    """Cuts an Extended value to modus − 1 decimals (modes 2 to 7)."""
    if not 2 <= modus <= 7:
        raise NotImplementedError(f"Abschneiden mode {modus}")
    skala = 10 ** (modus - 1)
    return E(trunc((e * skala).v)) / skala


def abschneiden6(e):
    return E(trunc((e * 1000000).v)) / 1000000


def abschneiden_geld(modus, e):
    """Abschneiden of a money expression evaluated in raw units, stored as money."""
    return speichern(abschneiden(modus, e / 10000) * 10000)


def zeile(jahr):
    """Row of the yearly tables: 1 up to 2005, then one per year, 36 from 2040."""
    return 1 if jahr <= 2005 else min(jahr - 2004, 36)


def tabelle(zeile_, anfang, schritt1, schritt2):
    """Entry of a yearly table: steps of schritt1 up to row 16, then of schritt2."""
    f = Fraction(str(anfang)) - Fraction(str(schritt1)) * (min(zeile_, 16) - 1)
    f -= Fraction(str(schritt2)) * max(zeile_ - 16, 0)
    return int(f * 10000)


def tab1(j):
    return tabelle(j, "0.4", "0.016", "0.008")


def tab2(j):
    return tabelle(j, 3000, 120, 60)


def tab3(j):
    return tabelle(j, 900, 36, 18)


def tab4(j):
    return tabelle(j, "0.4", "0.016", "0.008")


def tab5(j):
    return tabelle(j, 1900, 76, 38)


class Steuer2008:
    """The 2008 tariff's steps; money variables hold raw values."""

    def __init__(self):
        self.LZZFREIB = 0
        self.LZZHINZU = 0

    def lohnsteuer(self, AJAHR, VJAHR, ZMVB, RE4, LZZFREIB, LZZHINZU, VBEZ, VBEZM, VBEZS, ZKF, STKL, LZZ, KRV,
                   ALTER1):
        if STKL == 0 or STKL > 4:
            raise NotImplementedError(f"tax class {STKL}")
        self.AJAHR, self.VJAHR, self.ZMVB, self.ZKF = AJAHR, VJAHR, ZMVB, Fraction(ZKF)
        self.STKL, self.LZZ, self.KRV, self.ALTER1 = STKL, LZZ, KRV, ALTER1
        self.RE4 = geld(RE4) * 100
        self.VBEZ = geld(VBEZ) * 100
        self.VBEZM = geld(VBEZM) * 100
        self.VBEZS = geld(VBEZS) * 100
        if LZZFREIB >= 0:
            self.LZZFREIB = geld(LZZFREIB) * 100
        if LZZHINZU < 0:  # in cents, against the yearly wage in euros
            self.LZZHINZU = geld(LZZHINZU) * 100
        self.MRE4JL()
        self.MRE4()
        self.MRE4ABZ()
        self.MZTABFB()
        self.MLSTJAHR()
        self.JW = self.ST * 100
        self.UPANTEIL()
        self.LSTLZZ = speichern(roh(self.ANTEIL1) / 100)
        if self.ZKF > 0:
            self.ZTABFB += self.KFB
            self.MLSTJAHR()
        self.JBMG = self.ST
        return self.LSTLZZ

    def jahresbetrag(self, m):
        if self.LZZ == 1:
            return speichern(roh(m) / 100)
        if self.LZZ == 2:
            e = roh(m) * 12 / 100
        elif self.LZZ == 3:
            e = roh(m) * 360 / 7 / 100
        else:
            e = roh(m) * 360 / 100
        return abschneiden_geld(3, e)

    def MRE4JL(self):
        self.ZRE4J = self.jahresbetrag(self.RE4)
        self.ZVBEZJ = self.jahresbetrag(self.VBEZ)
        self.JLFREIB = self.jahresbetrag(self.LZZFREIB)

    def MRE4(self):
        if self.ZVBEZJ == 0:
            self.FVBZ = 0
            self.FVB = 0
        else:
            if self.LZZ == 1:
                raise NotImplementedError("pensions in a yearly pay period")
            j = zeile(self.VJAHR)
            VBEZB = self.VBEZM * 12 + self.VBEZS
            HFVB = tab2(j)
            self.FVBZ = tab3(j)
            # Two money values: the scaling division comes after the written one.
            self.FVB = aufrunden_cent(speichern(roh(tab1(j)) * roh(VBEZB) / 100 / 10000))
            if self.FVB > HFVB:
                self.FVB = HFVB
            HFVBZ = abschneiden_geld(3, roh(VBEZB) / 100 - roh(self.FVB))
            if self.FVBZ > HFVBZ:
                self.FVBZ = aufrunden_euro(runde_cent(HFVBZ))
        self.MRE4ALTE()

    def MRE4ALTE(self):
        if self.ALTER1 == 0:
            self.ALTE = 0
            return
        k = zeile(self.AJAHR)
        BMG = self.ZRE4J - self.ZVBEZJ
        self.ALTE = aufrunden_cent(speichern(roh(tab4(k)) * roh(BMG) / 10000))
        if self.ALTE > tab5(k):
            self.ALTE = tab5(k)

    def MRE4ABZ(self):
        self.ZRE4 = max(self.ZRE4J - self.FVB - self.ALTE - self.JLFREIB + self.LZZHINZU, 0)
        self.ZRE4VP = max(self.ZRE4J - self.FVB - self.ALTE, 0)
        self.ZVBEZ = max(self.ZVBEZJ - self.FVB, 0)

    def MZTABFB(self):
        ANP = EFA = SAP = 0
        if self.FVBZ > self.ZVBEZ:
            self.FVBZ = self.ZVBEZ
        if self.STKL < 6:
            if self.ZVBEZ > 0:
                ANP = min(self.ZVBEZ - self.FVBZ, geld(102))
            if self.ZRE4 > self.ZVBEZ:
                ANP += min(self.ZRE4 - self.ZVBEZ, geld(920))
        else:
            self.FVBZ = 0
        self.KZTAB = 1
        if self.STKL == 2:
            EFA = geld(1308)
        SAP = geld(72 if self.STKL == 3 else 36)
        if self.STKL == 3:
            self.KZTAB = 2
        self.KFB = speichern_betrag(E(self.ZKF) * (2904 if self.STKL == 4 else 5808))
        self.ZTABFB = abschneiden_geld(3, roh(EFA + ANP + SAP + self.FVBZ))

    def MLSTJAHR(self):
        self.UPEVP()
        ZVE = self.ZRE4 - self.ZTABFB - self.VSP
        self.ZVE = ZVE
        if ZVE < geld(1):
            self.X = 0
        else:
            self.X = abrunden_euro(speichern(roh(ZVE) / self.KZTAB))
        self.UPTAB08()

    def UPEVP(self):
        if self.KRV > 0:
            VSP1 = 0
        else:
            self.ZRE4VP = min(self.ZRE4VP, geld(63600))
            VSP1 = abschneiden_geld(3, roh(self.ZRE4VP) * c("0.32"))
            VSP1 = abschneiden_geld(3, roh(VSP1) * c("0.0995"))
        VSP2 = abschneiden_geld(3, roh(self.ZRE4VP) * c("0.11"))
        VSP2 = min(VSP2, geld(1500) * self.KZTAB)
        self.VSPN = aufrunden_euro(VSP1 + VSP2)
        self.MVSP()
        if self.VSP < self.VSPN:
            self.VSP = self.VSPN

    def MVSP(self):
        self.VSPO = abschneiden_geld(3, roh(self.ZRE4VP) * c("0.2"))
        self.VSPVOR = geld(3068) * self.KZTAB
        self.VSPMAX1 = geld(1334) * self.KZTAB
        self.VSPMAX2 = geld(667) * self.KZTAB
        VSPKURZ = geld(1134) * self.KZTAB
        if self.KRV == 1:
            self.VSP = VSPKURZ if self.VSPO > VSPKURZ else abrunden_euro(self.VSPO)
        else:
            self.UMVSP()

    def UMVSP(self):
        self.VSPVOR = abschneiden_geld(3, roh(self.VSPVOR) - roh(self.ZRE4VP) * c("0.16"))
        if self.VSPVOR < 0:
            self.VSPVOR = 0
        if self.VSPVOR >= self.VSPO:
            self.VSP = self.VSPO
            return
        self.VSP = self.VSPVOR
        VSPREST = self.VSPO - self.VSPVOR
        if VSPREST <= self.VSPMAX1:
            self.VSP = abrunden_euro(self.VSP + VSPREST)
            return
        self.VSP = self.VSP + self.VSPMAX1
        VSPREST = aufrunden_cent(speichern(roh(VSPREST - self.VSPMAX1) / 2))
        self.VSP = abrunden_euro(self.VSP + min(VSPREST, self.VSPMAX2))

    def UPTAB08(self):
        X = self.X
        if X < geld(7665):
            ST = 0
        elif X < geld(12740):
            Y = abschneiden(7, (roh(X) - geld(7664)) / 10000 / 10000)
            RW = Y * c("883.74")
            RW = RW + 1500
            ST = abrunden_euro(speichern_betrag(RW * Y))
        elif X < geld(52152):
            Y = abschneiden(7, (roh(X) - geld(12739)) / 10000 / 10000)
            RW = Y * c("228.74")
            RW = RW + 2397
            RW = RW * Y
            ST = abrunden_euro(speichern_betrag(RW + 989))
        elif X < geld(250001):
            ST = abrunden_euro(speichern(roh(X) * c("0.42") - geld(7914)))
        else:
            ST = abrunden_euro(speichern(roh(X) * c("0.45") - geld(15414)))
        self.ST = ST * self.KZTAB

    def UPANTEIL(self):
        teiler = {1: None, 2: roh(self.JW) / 12, 3: roh(self.JW) * 7 / 360, 4: roh(self.JW) / 360}[self.LZZ]
        self.ANTEIL1 = self.JW if teiler is None else abrunden_euro(speichern(teiler))

    def solidaritaetszuschlag(self):
        SOLZFREI = geld(972) * self.KZTAB
        if self.JBMG <= SOLZFREI:
            self.SOLZLZZ = 0
        else:
            SOLZJ = abrunden_cent(speichern(roh(self.JBMG) * c("5.5") / 100))
            SOLZMIN = abschneiden_geld(3, roh(self.JBMG - SOLZFREI) * 20 / 100)
            SOLZJ = min(SOLZJ, SOLZMIN)
            self.JW = SOLZJ * 100
            self.UPANTEIL()
            self.SOLZLZZ = self.ANTEIL1
        return speichern(roh(self.SOLZLZZ) / 100)


class Steuer2005:
    """The 2005 tariff's steps for a wage without pensions or age relief."""

    def lohnsteuer(self, LZZ, ZMVB, ALTER1, RE4, VBEZ, VBEZM, VBEZS, LZZFREIB, KRV, STKL, ZKF):
        if VBEZ or ALTER1 or LZZ != 2 or not 1 <= STKL <= 4:
            raise NotImplementedError("only monthly wages without pensions or age relief, classes 1 to 4")
        self.LZZ, self.STKL, self.KRV, self.ZKF = LZZ, geld(STKL), geld(KRV), E(Fraction(str(ZKF)))
        self.RE4 = geld(RE4) * 100
        self.LZZFREIB = geld(LZZFREIB)
        # MRE4 and MRE4ALTE without pensions and age relief.
        self.FVBZ = self.FVB = self.ALTE = 0
        self.RE4LZZ = betrag(self.RE4 - self.FVB - self.ALTE - self.LZZFREIB)
        self.RE4LZZV = self.RE4 - self.FVB - self.ALTE
        # MRE4JL, monthly.
        self.ZRE4 = betrag(abrunden_cent(speichern_betrag((self.RE4LZZ + c("0.67")) * c("0.12"))))
        self.ZRE4VP = abrunden_cent(speichern((roh(self.RE4LZZV) + geld("0.67")) * c("0.12")))
        if self.ZRE4.v < 0:
            self.ZRE4 = E(0)
        self.ZTABFB = self.MZTABFB()
        self.LSTJAHR = self.MLSTJAHR()
        self.JW = self.LSTJAHR * 100
        self.UPANTEIL()
        self.LSTLZZ = speichern(roh(self.ANTEIL1) / 100)
        return self.LSTLZZ

    def MZTABFB(self):
        self.KZTAB = geld(1)
        ANP = geld(920) if self.RE4 > 0 else 0  # STKL < 6, no pensions
        EFA = geld(1308) if self.STKL == geld(2) else 0
        SAP = geld(72) if self.STKL == geld(3) else geld(36)
        if self.STKL == geld(3):
            self.KZTAB = geld(2)
        self.KFB = speichern_betrag(self.ZKF * (2904 if self.STKL == geld(4) else 5808))
        return EFA + ANP + SAP + self.FVBZ

    def MLSTJAHR(self):
        self.VSP = self.UPEVP()
        self.ZVE = betrag(abrunden_euro(speichern(self.ZRE4 * 10000 - roh(self.ZTABFB) - roh(self.VSP))))
        if self.ZVE.v < 1:
            self.ZVE = self.X = E(0)
        else:
            # An Extended amount against money: times 10000, the quotient of money times 10000.
            self.X = betrag(abrunden_euro(speichern(self.ZVE * 10000 / roh(self.KZTAB) * 10000)))
        return speichern(self.UPTAB05())

    def UPEVP(self):
        if self.KRV == geld(1):
            VSP1 = 0
        else:
            self.ZRE4VP = min(self.ZRE4VP, geld(62400))
            VSP1 = speichern(roh(self.ZRE4VP) * c("0.2"))
            VSP1 = speichern(roh(VSP1) * c("0.0975"))
        VSP2 = speichern(roh(self.ZRE4VP) * c("0.11"))
        VHB = 1500 * self.KZTAB
        VSP2 = min(VSP2, VHB)
        VSPN = aufrunden_euro(VSP1 + VSP2)
        VSP = self.MVSP()
        return max(VSP, VSPN)

    def MVSP(self):
        self.VSPO = betrag(abrunden_cent(speichern(roh(self.ZRE4VP) * c("0.2"))))
        self.VSPVOR = betrag(3068 * self.KZTAB)
        self.VSPMAX1 = betrag(1334 * self.KZTAB)
        self.VSPMAX2 = betrag(667 * self.KZTAB)
        if self.KRV == geld(1):
            raise NotImplementedError("short form of the earlier rule")
        return speichern_betrag(self.UMVSP())

    def UMVSP(self):
        vor = abrunden_cent(speichern(self.VSPVOR * 10000 - c("0.16") * roh(self.ZRE4VP)))
        self.VSPVOR = betrag(max(vor, 0))
        if self.VSPVOR.v >= self.VSPO.v:
            return betrag(aufrunden_euro(speichern_betrag(self.VSPO)))
        VSP = speichern_betrag(self.VSPVOR)
        VSPREST = self.VSPO - self.VSPVOR
        if VSPREST.v <= self.VSPMAX1.v:
            return betrag(aufrunden_euro(speichern(VSPREST * 10000 + roh(VSP))))
        VSP = speichern(self.VSPMAX1 * 10000 + roh(VSP))
        VSPREST = betrag(aufrunden_cent(speichern_betrag((VSPREST - self.VSPMAX1) / 2)))
        oben = self.VSPMAX2 if VSPREST.v > self.VSPMAX2.v else VSPREST
        return betrag(aufrunden_euro(speichern(oben * 10000 + roh(VSP))))

    def UPTAB05(self):
        """The tax times KZTAB, in raw units, not yet stored."""
        X = self.X
        if X.v < 7665:
            ST = 0
        elif X.v < 12740:
            Y = abschneiden6((X - 7664) / 10000)
            RW = Y * c("883.74")
            RW = RW + 1500
            ST = abrunden_euro(speichern_betrag(RW * Y))
        elif X.v < 52152:
            Y = abschneiden6((X - 12739) / 10000)
            RW = Y * c("228.74")
            RW = RW + 2397
            RW = RW * Y
            ST = abrunden_euro(speichern_betrag(RW + 989))
        else:
            ST = abrunden_euro(speichern_betrag(X * c("0.42") - 7914))
        self.ST = ST
        return roh(ST) * roh(self.KZTAB) / 10000

    def UPANTEIL(self):
        self.ANTEIL1 = abrunden_euro(speichern(roh(self.JW) / 12))

    def solidaritaetszuschlag(self):
        """In cents."""
        if self.ZKF.v > 0:
            self.ZTABFB = self.ZTABFB + self.KFB
            self.ST = self.MLSTJAHR()
        self.JBMG = self.ST if self.ZKF.v > 0 else self.LSTJAHR
        SOLZFREI = 972 * self.KZTAB
        if self.JBMG <= SOLZFREI:
            return 0
        SOLZJ = abrunden_cent(speichern(roh(self.JBMG) * c("5.5") / 100))
        SOLZMIN = abrunden_cent(speichern(roh(self.JBMG - SOLZFREI) * 20 / 100))
        self.JW = min(SOLZJ, SOLZMIN) * 100
        self.UPANTEIL()
        return self.ANTEIL1


def als_geld(m):
    return f"{Decimal(m).scaleb(-4).quantize(Decimal('0.01') if m % 100 == 0 else Decimal('0.0001'))}"


faelle = []  # (test, figure, computed, expected in the C++ test), money as raw values


def pruefe(test, werte, erwartet):
    for name, soll in erwartet.items():
        faelle.append((test, name, werte[name], geld(soll)))


def steuer2008(*eingaben, zweite=None):
    s = Steuer2008()
    LSTLZZ = s.lohnsteuer(*eingaben)
    werte = dict(vars(s), LSTLZZ=LSTLZZ, Soli=s.solidaritaetszuschlag())
    if zweite:
        werte["LSTLZZ danach"] = s.lohnsteuer(*zweite)
    return werte


# Inputs as the tests pass them: AJAHR, VJAHR, ZMVB, RE4, LZZFREIB, LZZHINZU,
# VBEZ, VBEZM, VBEZS, ZKF, STKL, LZZ, KRV, ALTER1.
pruefe("ZmSteuern2008 Children.HalfTheAllowanceInTaxClassFour",
       steuer2008(1990, 0, 0, 2000, 0, 0, 0, 0, 0, 1.0, 4, 2, 0, 0),
       {"LSTLZZ": "255.33", "KFB": 2904, "JBMG": 2280, "Soli": "10.45"})
pruefe("ZmSteuern2008 Pensions.MonthlyPensionTakesTheAllowanceOfItsFirstYearUpToItsMaximum",
       steuer2008(1990, 2008, 0, 2000, 0, 0, 1000, 1000, 0, 0.0, 1, 2, 0, 0),
       {"LSTLZZ": "178.08", "FVB": 2640, "FVBZ": 792, "ZRE4": 21360, "ZTABFB": 1850, "VSP": 2181, "ST": 2137})
pruefe("ZmSteuern2008 AgeRelief.LowersTheTaxableWageAndTheProvidentBase",
       steuer2008(2008, 0, 0, 2000, 0, 0, 0, 0, 0, 0.0, 1, 2, 0, 1),
       {"LSTLZZ": "218.50", "ZRE4": 22328, "ZRE4VP": 22328, "VSP": 2211})
pruefe("ZmSteuern2008 Allowances.AllowanceLowersOnlyTheTaxableWage",
       steuer2008(1990, 0, 0, 2000, 100, 0, 0, 0, 0, 0.0, 1, 2, 0, 0,
                  zweite=(1990, 0, 0, 2000, -5, 0, 0, 0, 0, 0.0, 1, 2, 0, 0)),
       {"LSTLZZ": "227.91", "JLFREIB": 1200, "ZRE4": 22800, "ZRE4VP": 24000, "LSTLZZ danach": "227.91"})
pruefe("ZmSteuern2008 Allowances.NegativeAdditionAmountEntersInCentsAndStays",
       steuer2008(1990, 0, 0, 2000, 0, -1, 0, 0, 0, 0.0, 1, 2, 0, 0,
                  zweite=(1990, 0, 0, 2000, 0, 5, 0, 0, 0, 0.0, 1, 2, 0, 0)),
       {"LSTLZZ": "253.00", "ZRE4": 23900, "LSTLZZ danach": "253.00"})

# Inputs as the test passes them: LZZ, ZMVB, ALTER1, RE4, VBEZ, VBEZM, VBEZS,
# LZZFREIB, KRV, STKL, ZKF.
s05 = Steuer2005()
werte05 = {"LSTLZZ": s05.lohnsteuer(2, 0, 0, 3000, 0, 0, 0, 0, 0, 1, 1), "KFB": s05.KFB}
werte05["Soli in Cent"] = s05.solidaritaetszuschlag()
werte05.update(ZTABFB=s05.ZTABFB, ZVE=speichern_betrag(s05.ZVE), JBMG=s05.JBMG)
pruefe("ZmSteuern2005 Children.ChangeOnlyTheSurchargeBase", werte05,
       {"LSTLZZ": "561.00", "KFB": 5808, "Soli in Cent": 2237, "ZTABFB": 6764, "ZVE": 27034, "JBMG": 4882})

# The arithmetic itself, on the tariff's known cases where the rounding decides
# the last unit: exact decimals give 1303 and 1.65, and 2501 needs the store to
# four decimals before the cut.
s08 = Steuer2008()
s08.KZTAB, s08.LZZ, s08.X = 1, 2, geld(14033)
s08.UPTAB08()
s08.JBMG = geld(1071)
pruefe("Extended arithmetic 2008", {"ST bei X 14033": s08.ST, "Soli bei JBMG 1071": s08.solidaritaetszuschlag()},
       {"ST bei X 14033": 1302, "Soli bei JBMG 1071": "1.64"})
s05.KZTAB = geld(1)
werte = {}
for x in (14033, 18707):
    s05.X = E(x)
    s05.UPTAB05()
    werte[f"ST bei X {x}"] = s05.ST
pruefe("Extended arithmetic 2005", werte, {"ST bei X 14033": 1302, "ST bei X 18707": 2501})

fehler = 0
for test, name, ist, soll in faelle:
    gleich = ist == soll
    fehler += not gleich
    print(f"{'ok    ' if gleich else 'ANDERS'} {test}: {name} = {als_geld(ist)}"
          + ("" if gleich else f" (test: {als_geld(soll)})"))
sys.exit(1 if fehler else 0)

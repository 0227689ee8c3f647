// mindestnetto-cli: the table of "Berechnen" without a window. The program is
// a function (cli/Programm.h), so tests and the fuzzer run it in-process;
// Start.cpp holds main().
#include "cli/Ausgabe.h"
#include "anwendung/Eingabefelder.h"
#include "cli/Pdf.h"
#include "anwendung/Liste.h"
#include "cli/Programm.h"
#include "datei/Datei.h"
#include "errors/errors.h"
#include "table/Csv.h"
#include "table/Felder.h"
#include "table/Nachweis.h"
#include "table/Tabelle.h"
#include "version/Version.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {

using zm::cli::kFehlerAufruf;
using zm::cli::kFehlerAusgabe;
using zm::cli::kFehlerEingabe;
using zm::cli::kFehlerSystem;

// The message on stderr, and the status of its kind of failure.
int meldeFehler(const std::exception_ptr& fehler)
{
    const std::exception_ptr e = zm::AlsFehler(fehler);
    std::fprintf(stderr, "%s\n", zm::Meldung(e).c_str());
    try {
        std::rethrow_exception(e);
    } catch (const zm::ChoiceError&) {
        return kFehlerAufruf;
    } catch (const zm::OutputError&) {
        return kFehlerAusgabe;
    } catch (const zm::FileError&) {
        return kFehlerAusgabe;
    } catch (const zm::ReadError&) {
        return zm::cli::kFehlerLesen;
    } catch (const zm::ListError&) {
        return kFehlerEingabe;
    } catch (const zm::ConversionError&) {
        return kFehlerEingabe;
    } catch (const zm::FieldError&) {
        return kFehlerEingabe;
    } catch (const zm::ArithmeticError&) {
        return kFehlerEingabe;
    } catch (...) {
        return kFehlerSystem;
    }
}

// Everything written to stdout must have arrived, or the run failed. A run
// that failed already has said why.
int ausgabeGeschrieben(int status)
{
    errno = 0;
    if ((std::fflush(stdout) == 0 && !std::ferror(stdout)) || status != 0)
        return status;
    const int fehler = errno != 0 ? errno : EIO;
    std::clearerr(stdout);
    std::fprintf(stderr, "%s\n", zm::OutputError(fehler).what());
    return kFehlerAusgabe;
}

int programm(int argc, const char* const* argv);

void meldeZeile(const zm::ListenMeldung& m) { std::fprintf(stderr, "Zeile %zu: %s\n", m.zeile, m.text.c_str()); }

// The list's result CSV to stdout as it is computed, or with `pdf` its printed
// pages; each bad line and each correction on stderr with its line number.
int berechneListe(const std::string& datei, const zm::Eingaben& vorgaben, const std::string* pdf)
{
    try {
        zm::PruefeProzent(vorgaben.prozent);
        zm::Lesedatei quelle(datei);
        if (!pdf) {
            const zm::ListenBilanz bilanz = zm::BerechneListe(
                [&quelle] { return quelle.Stueck(); },
                [](std::string_view stueck) { zm::cli::schreibeStueck(stdout, stueck); }, vorgaben, meldeZeile);
            return bilanz.fehlerhaft > 0 ? zm::cli::kFehlerListe : 0;
        }
        // The pages need the whole list: the widths of its columns.
        std::string inhalt;
        for (std::string_view stueck = quelle.Stueck(); !stueck.empty(); stueck = quelle.Stueck())
            inhalt.append(stueck);
        const zm::ListenAnsicht liste = zm::LiesListe(inhalt, vorgaben);
        for (const zm::ListenZeile& z : liste.zeilen) {
            if (!z.korrektur.empty())
                meldeZeile({z.zeile, z.korrektur, false});
            if (!z.fehler.empty())
                meldeZeile({z.zeile, z.fehler, true});
        }
        zm::cli::schreibeListenPdf(*pdf, liste, vorgaben);
        return liste.bilanz.fehlerhaft > 0 ? zm::cli::kFehlerListe : 0;
    } catch (...) {
        return meldeFehler(std::current_exception());
    }
}

} // namespace

std::string zm::cli::StatusTabelle()
{
    std::string t = "Status beim Ende:\n";
    for (const Status& s : kStatus)
        t += "  " + std::to_string(s.wert) + std::string(s.wert < 10 ? 4 : 3, ' ') + std::string(s.bedeutung) + "\n";
    return t;
}

int zm::cli::Programm(int argc, const char* const* argv)
{
#ifdef SIGPIPE
    // A closed pipe is a write error with a message, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::clearerr(stdout);
    return ausgabeGeschrieben(programm(argc, argv));
}

namespace {

int programm(int argc, const char* const* argv)
{
    zm::Eingaben e;
    bool csv = false;
    std::string pdf;
    std::string nachweis;
    std::string liste;

    CLI::App app{"Mindestnettotabelle Altersteilzeit: berechnet für jede 5-Euro-Stufe des Bruttoentgelts\n"
                 "und jede Steuerklasse (1/4, 2, 3, 5, 6) den Mindestnettobetrag, wie das Fenster\n"
                 "nach \"Berechnen\". Die Optionen nehmen dieselben Texte wie die Eingabefelder.",
                 "mindestnetto-cli"};
    // The heading of the options is their group's name, "Options" unless set.
    app.option_defaults()->group("Optionen");
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
    app.set_version_flag("--version", "mindestnetto-cli " MN_VERSION, "Zeigt die Version und endet");
    app.get_formatter()->label("OPTIONS", "OPTIONEN");
    app.get_formatter()->label("Options", "Optionen");
    app.get_formatter()->label("Usage", "Aufruf");
    app.get_formatter()->label("TEXT", "TEXT");
    app.get_formatter()->column_width(26);
    app.footer("Von und Bis erhalten, was das Verlassen der Felder im Fenster ergibt: die oben genannten\n"
               "Grenzen und deutsches Format (\"2000\" wird \"2.000,00\"). Die Aufstockung nimmt wie ihr Feld\n"
               "nur Ziffern. Jede Korrektur der Eingaben steht in einer Zeile auf stderr, ebenso jede\n"
               "Fehlermeldung.\n\n"
               + zm::cli::StatusTabelle());
    for (const zm::Eingabefeld& f : zm::Eingabefelder())
        app.add_option("--" + std::string(f.option), e.*f.text, zm::Hilfetext(f));
    app.add_flag("--csv", csv, "CSV statt Texttabelle: Titelzeile, dann eine Zeile je Stufe, Trenner \";\"");
    app.add_option("--pdf", pdf,
                   "Schreibt die Tabelle, mit --liste die Liste, als PDF (A4, dieselben Seiten wie der Druck) in "
                   "die Datei und gibt nichts aus; \"-\" schreibt es auf die Standardausgabe (nicht auf ein "
                   "Terminal)")
        ->type_name("DATEI");
    app.add_option("--liste", liste,
                   "Berechnet für jede Person der Liste (CSV mit den Spalten Vollzeitbrutto und Steuerklasse) "
                   "den Mindestnettobetrag und die Aufstockung, als CSV oder mit --pdf als gedruckte Seiten; "
                   "\"-\" liest die Standardeingabe")
        ->type_name("DATEI");
    app.add_option("--nachweis", nachweis,
                   "Berechnungsnachweis der Stufe von --von für die Steuerklasse KLASSE (1 bis 6, 4 wie 1) "
                   "statt der Tabelle; mit --csv Zeilen \"Schritt;Betrag\"")
        ->option_text("KLASSE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::puts("mindestnetto-cli " MN_VERSION " (Mindestnettotabelle Altersteilzeit)");
        return 0;
    } catch (const CLI::ExtrasError&) {
        std::fprintf(stderr, "Unbekanntes Argument. Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    } catch (const CLI::ParseError&) {
        std::fprintf(stderr,
                     "Ungültiger Aufruf (jede Option erwartet einen Text). Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    }

    const bool mitPdf = app.count("--pdf") > 0;
    if (app.count("--liste") > 0 && app.count("--nachweis") > 0) {
        std::fprintf(stderr, "--liste geht nicht zusammen mit --nachweis. Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    }
    if (mitPdf && (csv || app.count("--nachweis") > 0)) {
        std::fprintf(stderr,
                     "--pdf geht nicht zusammen mit --csv oder --nachweis. Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    }
    std::uint8_t klasse = 0;
    if (app.count("--nachweis") > 0) {
        if (nachweis.size() != 1 || nachweis[0] < '1' || nachweis[0] > '6') {
            std::fprintf(stderr, "Ungültige Steuerklasse '%s' für --nachweis (1, 2, 3, 4, 5 oder 6)\n",
                         nachweis.c_str());
            return kFehlerAufruf;
        }
        klasse = static_cast<std::uint8_t>(nachweis[0] - '0');
    }

    if (mitPdf && pdf == "-" && zm::cli::IstTerminal(stdout)) {
        std::fprintf(stderr, "--pdf - schreibt das PDF auf die Standardausgabe, und die ist ein Terminal: bitte in "
                             "eine Datei oder ein Programm umleiten (z. B. --pdf - > tabelle.pdf).\n");
        return kFehlerAufruf;
    }

    zm::Langformen(e);
    if (app.count("--liste") > 0)
        return berechneListe(liste, e, mitPdf ? &pdf : nullptr);
    // What the window's fields would have made of the texts.
    std::vector<zm::Korrektur> felder;
    std::exception_ptr feldfehler;
    try {
        zm::PruefeProzent(e.prozent);
        zm::VerlasseVonUndBis(e, felder);
    } catch (const zm::Error&) {
        feldfehler = std::current_exception();
    }
    for (const auto& k : felder)
        std::fprintf(stderr, "%s\n", zm::beschreibe(k).c_str());
    if (feldfehler)
        return meldeFehler(feldfehler);

    const zm::Ergebnis r = zm::Berechne(e);
    for (const auto& k : r.korrekturen)
        std::fprintf(stderr, "%s\n", zm::beschreibe(k).c_str());
    if (!r.ok())
        return meldeFehler(r.fehler);

    try {
        if (mitPdf)
            zm::cli::schreibePdf(pdf, r);
        else if (klasse != 0) {
            const zm::Nachweis n = zm::Erklaere(r, r.werte.VonR, klasse);
            zm::cli::schreibeStueck(stdout, csv ? zm::NachweisCsv(n) : zm::NachweisText(n));
        } else if (csv)
            zm::SchreibeCsv(r.zeilen, [](std::string_view stueck) { zm::cli::schreibeStueck(stdout, stueck); });
        else
            zm::cli::schreibeText(stdout, r.zeilen);
    } catch (...) {
        return meldeFehler(std::current_exception());
    }
    return 0;
}

} // namespace

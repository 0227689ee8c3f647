#pragma once
// Every error the program raises, each with its German message. Errors end the
// current handler and reach the application-wide error box (or the CLI's stderr).

#include "errors/Zitat.h"

#include <cerrno>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zm {

// Base of all program errors; what() is the German text shown to the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the money arithmetic: a result outside the money range, a division
// by zero, or an overflow. Ends the computation that raised it.
class ArithmeticError : public Error {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };

    explicit ArithmeticError(Kind kind) : Error(message(kind)), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

    static std::string message(Kind kind)
    {
        switch (kind) {
        case Kind::DivisionByZero: return "Gleitkommadivision durch Null";
        case Kind::Overflow: return "Gleitkommaüberlauf";
        case Kind::InvalidOperation: break;
        }
        return "Ungültige Gleitkommaoperation";
    }

private:
    Kind kind_;
};

// Raised when a text is no number (or no number the target type can hold), and
// by the 5-euro grid rounding for amounts with digits below the cent.
class ConversionError : public Error {
public:
    enum class Target { Float, Integer };

    explicit ConversionError(std::string_view text, Target target = Target::Float)
        : Error("'" + Zitat(text) + "' ist kein gültiger "
                + (target == Target::Float ? "Gleitkommawert" : "Integerwert")),
          text_(text)
    {}
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

// Raised when an input field's text cannot be used as it is: a character the
// field's key filter refuses ("Aufstockung in Prozent: „72,5“ – nur ganze
// Zahlen"), or a value that takes the results beyond the money range. `feld`
// is the field's label.
class FieldError : public Error {
public:
    FieldError(std::string_view feld, std::string_view text, std::string_view grund)
        : Error(std::string(feld) + ": „" + Zitat(text) + "“ – " + std::string(grund))
    {}
};

// Raised by the table computation when the text of a drop-down box (year set,
// ceiling, legal area) matches none of its items: a typed text would otherwise
// give a table that looks valid but is not. Nothing is computed.
class ChoiceError : public Error {
public:
    enum class Feld { Jahr, Begrenzung, Rechtskreis };

    // "Unbekannter Rechtskreis 'Nord': möglich sind West, Ost"
    template <class Texte>
    ChoiceError(Feld feld, std::string_view text, const Texte& gueltig)
        : Error(message(feld, text, gueltig)), feld_(feld), text_(text)
    {}
    Feld feld() const noexcept { return feld_; }
    const std::string& text() const noexcept { return text_; }

private:
    template <class Texte> static std::string message(Feld feld, std::string_view text, const Texte& gueltig)
    {
        std::string m = feld == Feld::Jahr         ? "Unbekanntes Jahr '"
                        : feld == Feld::Begrenzung ? "Unbekannte Obergrenze '"
                                                   : "Unbekannter Rechtskreis '";
        m += Zitat(text);
        m += "': möglich sind ";
        bool erster = true;
        for (const auto& g : gueltig) {
            if (!erster)
                m += ", ";
            m += g;
            erster = false;
        }
        return m;
    }

    Feld feld_;
    std::string text_;
};

// What the system's error number `errnum` means, in German, for a message
// about writing.
inline std::string SystemGrund(int errnum)
{
    switch (errnum) {
    case ENOSPC: return "kein Speicherplatz mehr frei";
#ifdef EDQUOT
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
#endif
    case EPIPE: return "der Empfänger hat sie vorzeitig geschlossen";
    case EBADF: return "keine Ausgabe geöffnet";
    case EIO: return "Ein-/Ausgabefehler";
    case EROFS: return "das Dateisystem ist nur lesbar";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENAMETOOLONG: return "der Name ist zu lang";
#ifdef ELOOP
    case ELOOP: return "zu viele symbolische Verknüpfungen hintereinander";
#endif
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "nicht genügend Arbeitsspeicher";
    case ENOENT: return "es gibt sie nicht";
    case EISDIR: return "sie ist ein Ordner";
    case EFBIG: return "die Datei wird zu groß";
    default: return "Systemfehler " + std::to_string(errnum);
    }
}

// Raised when the program's output cannot be written (disk full, the reading
// side of a pipe closed): the output would be incomplete.
class OutputError : public Error {
public:
    explicit OutputError(int errnum) : Error(message(errnum)), errnum_(errnum) {}
    int errnum() const noexcept { return errnum_; }

    static std::string message(int errnum)
    {
        return "Die Ausgabe konnte nicht vollständig geschrieben werden: " + SystemGrund(errnum);
    }

private:
    int errnum_;
};

// Raised by the numeric edit field when a number of decimals outside 0 to 3 is
// written; the field falls back to 2 decimals.
class ValueLabEdit : public Error {
public:
    explicit ValueLabEdit(int kommastellen)
        : Error("\"" + std::to_string(kommastellen) + "\" ist kein gültiger Wert (0 bis 3)")
    {}
};

// Raised by the printer service and the print: no printer to print on, a
// printer that has gone, a page too short or too narrow for the table or the
// list, a job the system refused. Nothing is printed when it is raised before the first page.
class PrinterError : public Error {
public:
    enum class Kind {
        KeinStandardDrucker,
        DruckerNichtVerfuegbar,
        SeiteZuKlein,
        AuftragFehlgeschlagen,
        SeiteZuSchmal,
        SeitenNichtVorhanden,
        ListeZuBreit
    };

    PrinterError() : PrinterError(Kind::KeinStandardDrucker) {}
    explicit PrinterError(Kind kind) : Error(message(kind)), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

    static std::string message(Kind kind)
    {
        switch (kind) {
        case Kind::DruckerNichtVerfuegbar: return "Der gewählte Drucker ist nicht verfügbar";
        case Kind::SeiteZuKlein: return "Die Seite ist zu klein für eine Tabellenzeile";
        case Kind::AuftragFehlgeschlagen: return "Der Druckauftrag konnte nicht ausgeführt werden";
        case Kind::SeiteZuSchmal:
            return "Die Seite ist zu schmal für die sieben Tabellenspalten, auch in der kleinsten Schrift";
        case Kind::SeitenNichtVorhanden: return "Die gewählten Seiten liegen hinter der letzten Seite der Tabelle";
        case Kind::ListeZuBreit:
            return "Die Liste hat zu viele Spalten für eine Seite, auch quer und in der kleinsten Schrift";
        case Kind::KeinStandardDrucker: break;
        }
        return "Zur Zeit ist kein Standard-Drucker gewählt";
    }

private:
    Kind kind_;
};

// Raised when a file cannot be written; nothing changed on disk, and an
// earlier file of the name stays as it was. `datei` and `ordner` are named as
// the user gave them, quoted as every input is.
class FileError : public Error {
public:
    enum class Grund {
        KeinName,       // the empty name
        IstOrdner,      // the name is a directory's
        KeineDatei,     // a device, FIFO or socket: never replaced
        OrdnerFehlt,    // `ordner` does not exist
        KeinOrdner,     // `ordner` is no directory
        Gesperrt,       // no permission to create or replace it
        Unvollstaendig, // a write, the flush or the rename failed (`errnum` says why, if known)
        System          // any other refusal, by `errnum`
    };

    FileError(const std::string& datei, Grund grund, const std::string& ordner = {}, int errnum = 0)
        : Error(message(datei, grund, ordner, errnum)), grund_(grund)
    {}
    Grund grund() const noexcept { return grund_; }

    static std::string message(const std::string& datei, Grund grund, const std::string& ordner, int errnum)
    {
        const std::string d = "Die Datei „" + Zitat(datei) + "“ ";
        const std::string nicht = d + "kann nicht geschrieben werden: ";
        switch (grund) {
        case Grund::KeinName: return "Es ist kein Dateiname angegeben.";
        case Grund::IstOrdner: return nicht + "unter diesem Namen steht ein Ordner.";
        case Grund::KeineDatei:
            return nicht + "sie ist keine gewöhnliche Datei (sondern ein Gerät, eine FIFO oder ein Socket).";
        case Grund::OrdnerFehlt: return nicht + "den Ordner „" + Zitat(ordner) + "“ gibt es nicht.";
        case Grund::KeinOrdner: return nicht + "„" + Zitat(ordner) + "“ ist kein Ordner.";
        case Grund::Unvollstaendig:
            return d + "konnte nicht vollständig geschrieben werden"
                   + (errnum != 0 ? ": " + SystemGrund(errnum) + ". " : " (ist der Datenträger voll?). ")
                   + "Eine frühere Datei dieses Namens ist unverändert.";
        case Grund::System: return nicht + SystemGrund(errnum) + ".";
        case Grund::Gesperrt: break;
        }
        return nicht + "der Ordner ist schreibgeschützt oder die Datei gesperrt.";
    }

private:
    Grund grund_;
};

// Raised when a file cannot be read (whole). `datei` is named as the user
// gave it.
class ReadError : public Error {
public:
    ReadError(const std::string& datei, int errnum)
        : Error("Die Datei „" + Zitat(datei) + "“ kann nicht gelesen werden: " + SystemGrund(errnum) + ".")
    {}
};

// Raised when a file given as a list is none: empty, binary, or without a
// header naming the columns a list needs. Nothing is written then.
class ListError : public Error {
public:
    explicit ListError(const std::string& grund) : Error("Das ist keine Liste: " + grund) {}
};

// Raised when a table does not fit into memory.
class MemoryError : public Error {
public:
    MemoryError() : Error("Nicht genügend Arbeitsspeicher für diese Tabelle") {}
};

// Raised when the system refuses a thread for the computation: the table is
// not computed at all rather than in part.
class ThreadError : public Error {
public:
    ThreadError() : Error("Die Berechnung konnte nicht gestartet werden: das System gibt keinen weiteren Thread frei")
    {}
};

// Stands in for a thrown value that is no std::exception, so the error box
// still has a German line to show.
class UnknownError : public Error {
public:
    UnknownError() : Error("Unbekannter Fehler") {}
};

// Any thrown value as a program error, so that every front shows a German
// message and no library's text: itself when it is a zm::Error, MemoryError
// when memory ran out, UnknownError for anything else.
inline std::exception_ptr AlsFehler(std::exception_ptr e)
{
    if (!e)
        return e;
    try {
        std::rethrow_exception(e);
    } catch (const Error&) {
        return e;
    } catch (const std::bad_alloc&) {
        return std::make_exception_ptr(MemoryError());
    } catch (const std::length_error&) {
        return std::make_exception_ptr(MemoryError());
    } catch (...) {
        return std::make_exception_ptr(UnknownError());
    }
}

// The German message of any thrown value (AlsFehler).
inline std::string Meldung(std::exception_ptr e)
{
    try {
        std::rethrow_exception(AlsFehler(std::move(e)));
    } catch (const Error& x) {
        return x.what();
    }
}

} // namespace zm

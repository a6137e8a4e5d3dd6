// The German and English wording of every failure.
#include "terrix/error.h"

#include <array>
#include <string_view>

#include "terrix/number_text.h"

namespace terrix {
namespace {

// One row of the table: the failure it words and two patterns for it, in which %1 to %9 stand for
// the arguments by position, counted from 1. A pattern may use a placeholder more than once and in
// any order. ImportOffLattice uses %7 three times, and ImportOverlapChild names %3 before %2.
struct Wording {
  // Never read by messageText, which finds a row by its position alone. It exists so the
  // compile-time check below can prove that row i is the wording of the Msg whose value is i.
  Msg id;
  // Used only for Language::German. Every other Language value, including an unknown one, gets the
  // english pattern (see messageText).
  std::string_view german;
  // The pattern for every language but German, so any Language value that is not German falls back
  // to it.
  std::string_view english;
};

// Kept in the order of Msg, checked at compile time below.
constexpr Wording kWordings[] = {
    {Msg::NoPath, "Kein Dateiname angegeben.", "No file name given."},
    {Msg::FileMissing, "Die Datei existiert nicht.", "The file does not exist."},
    {Msg::NotAFile, "Der Pfad nennt keine Datei, sondern einen Ordner oder ein Gerät.",
     "The path names a folder or a device, not a file."},
    {Msg::FileUnreadable, "Die Datei kann nicht gelesen werden (%1).", "The file cannot be read (%1)."},
    {Msg::FileEmpty, "Die Datei ist leer.", "The file is empty."},
    {Msg::FileShrunk, "Die Datei endet unerwartet bei Byte %1; sie wurde vermutlich während des Lesens verändert.",
     "The file ends unexpectedly at byte %1; it was probably changed while being read."},
    {Msg::TargetUnwritable, "Die Zieldatei kann nicht angelegt werden: %1 (%2).",
     "The target file cannot be created: %1 (%2)."},
    {Msg::TargetWriteFailed,
     "Die Zieldatei %1 konnte nicht vollständig geschrieben werden (%2); sie wurde nicht verändert.",
     "The target file %1 could not be written completely (%2); it was left unchanged."},
    {Msg::TargetReadOnly,
     "Die Zieldatei %1 ist schreibgeschützt; sie wurde nicht verändert.",
     "The target file %1 is write-protected; it was left unchanged."},
    {Msg::TargetLinkDangling,
     "Die Zieldatei %1 ist ein symbolischer Verweis auf \"%2\", der ins Leere zeigt; es wurde nichts geschrieben.",
     "The target file %1 is a symbolic link to \"%2\", which does not exist; nothing was written."},
    {Msg::TargetLinkLoop,
     "Die Zieldatei %1 ist ein symbolischer Verweis, der im Kreis verweist; es wurde nichts geschrieben.",
     "The target file %1 is a symbolic link that points round in a loop; nothing was written."},
    {Msg::SourceChanged,
     "Die Datei %1 wurde während des Lesens verändert (Größe oder Änderungszeit); das Ergebnis wurde verworfen.",
     "The file %1 was changed while it was being read (its size or modification time); the result was "
     "discarded."},
    {Msg::SameFile, "Quelle und Ziel sind dieselbe Datei; die Datei bleibt unverändert.",
     "Source and target are the same file; the file was left unchanged."},
    {Msg::FileSystem, "Fehler des Dateisystems: %1.", "File system error: %1."},

    {Msg::NotNtv2, "Die Datei ist keine NTv2-Datei: sie beginnt nicht mit dem Datensatz NUM_OREC.",
     "The file is not an NTv2 file: it does not begin with the record NUM_OREC."},
    {Msg::BinaryLooksAscii,
     "Die Datei ist keine binäre NTv2-Datei: der Datensatz NUM_OREC enthält Text, die Datei ist "
     "vermutlich eine ASCII-NTv2-Datei.",
     "The file is not a binary NTv2 file: the record NUM_OREC holds text, the file is probably an "
     "ASCII NTv2 file."},
    {Msg::NumOrecInvalid, "NUM_OREC ist %1; eine NTv2-Datei hat 11 Datensätze im Dateikopf.",
     "NUM_OREC is %1; an NTv2 file has 11 records in its overview header."},
    {Msg::NumSrecInvalid, "NUM_SREC ist %1; eine NTv2-Datei hat 11 Datensätze je Teilgitterkopf.",
     "NUM_SREC is %1; an NTv2 file has 11 records in each sub-grid header."},
    {Msg::NumFileInvalid, "NUM_FILE ist %1; eine NTv2-Datei hat mindestens ein Teilgitter.",
     "NUM_FILE is %1; an NTv2 file has at least one sub-grid."},
    {Msg::TruncatedOverview,
     "Die binäre NTv2-Datei ist abgeschnitten: sie endet im Dateikopf, in dessen Datensatz %1 (%2); der "
     "Dateikopf braucht %3 Bytes, die Datei hat %4 Bytes.",
     "The binary NTv2 file is cut short: it ends inside the overview header, in its record %1 (%2); the "
     "overview header needs %3 bytes, the file has %4 bytes."},
    {Msg::TruncatedSubGridHeader,
     "Die binäre NTv2-Datei ist abgeschnitten: der Kopf von Teilgitter %1 reicht bis Byte %2, die Datei hat "
     "%3 Bytes; sie bricht bei dessen Datensatz %4 (%5) ab.",
     "The binary NTv2 file is cut short: the header of sub-grid %1 reaches to byte %2, the file has %3 "
     "bytes; it breaks off at the header's record %4 (%5)."},
    {Msg::TruncatedNodes,
     "Die binäre NTv2-Datei ist abgeschnitten: die %1 Gitterwerte von Teilgitter %2 (%3) reichen bis Byte "
     "%4, die Datei hat %5 Bytes und davon nur %6 Gitterwerte ganz.",
     "The binary NTv2 file is cut short: the %1 grid values of sub-grid %2 (%3) reach to byte %4, the file "
     "has %5 bytes and only %6 of those grid values whole."},
    {Msg::TruncatedEnd,
     "Die binäre NTv2-Datei ist abgeschnitten: der Datensatz END nach dem letzten Teilgitter reicht bis Byte "
     "%1, die Datei hat %2 Bytes.",
     "The binary NTv2 file is cut short: the record END after the last sub-grid reaches to byte %1, the file "
     "has %2 bytes."},
    {Msg::OverviewRecordName, "Datensatz %1 des Dateikopfs heißt \"%2\", erwartet wird \"%3\".",
     "Record %1 of the overview header is named \"%2\", expected is \"%3\"."},
    {Msg::SubGridRecordName, "Datensatz %1 im Kopf von Teilgitter %2 heißt \"%3\", erwartet wird \"%4\".",
     "Record %1 in the header of sub-grid %2 is named \"%3\", expected is \"%4\"."},
    {Msg::FewerSubGrids, "NUM_FILE nennt %1 Teilgitter, die Datei endet aber nach %2 Teilgittern.",
     "NUM_FILE names %1 sub-grids, but the file ends after %2 sub-grids."},
    {Msg::EndMissing,
     "Nach dem letzten Teilgitter (Byte %1) steht nicht der Datensatz END; die Zähler des Kopfes passen "
     "nicht zur Datei.",
     "After the last sub-grid (byte %1) the record END is missing; the counts of the header do not match "
     "the file."},
    {Msg::DataAfterEnd,
     "Die Dateigröße (%1 Bytes) passt nicht zu den Zählern des Kopfes: nach dem Datensatz END folgen noch "
     "%2 Bytes.",
     "The file size (%1 bytes) does not match the counts of the header: %2 more bytes follow the record "
     "END."},

    {Msg::UnsupportedGsType,
     "GS_TYPE \"%1\" wird nicht unterstützt; erlaubt sind SECONDS, MINUTES und DEGREES.",
     "GS_TYPE \"%1\" is not supported; allowed are SECONDS, MINUTES and DEGREES."},
    {Msg::NotFinite, "Teilgitter %1 (%2): %3 ist keine endliche Zahl.",
     "Sub-grid %1 (%2): %3 is not a finite number."},
    {Msg::LatOrder, "Teilgitter %1 (%2): S_LAT (%3) ist nicht kleiner als N_LAT (%4).",
     "Sub-grid %1 (%2): S_LAT (%3) is not smaller than N_LAT (%4)."},
    {Msg::LongOrder,
     "Teilgitter %1 (%2): E_LONG (%3) ist nicht kleiner als W_LONG (%4) (Längen positiv nach Westen).",
     "Sub-grid %1 (%2): E_LONG (%3) is not smaller than W_LONG (%4) (longitudes positive west)."},
    {Msg::IncrementNotPositive, "Teilgitter %1 (%2): %3 ist %4, muss aber größer als 0 sein.",
     "Sub-grid %1 (%2): %3 is %4, but must be greater than 0."},
    {Msg::SpanNotMultiple,
     "Teilgitter %1 (%2): die Ausdehnung in %3 (%4) ist kein ganzes Vielfaches der Maschenweite (%5).",
     "Sub-grid %1 (%2): the span in %3 (%4) is not a whole multiple of the increment (%5)."},
    {Msg::GsCountMismatch,
     "Teilgitter %1 (%2): GS_COUNT ist %3, die Grenzen ergeben aber %4 Gitterwerte (%5 Zeilen × %6 "
     "Spalten).",
     "Sub-grid %1 (%2): GS_COUNT is %3, but the bounds give %4 grid values (%5 rows × %6 columns)."},
    {Msg::ParentMissing, "Teilgitter %1 (%2): PARENT \"%3\" nennt kein Teilgitter der Datei.",
     "Sub-grid %1 (%2): PARENT \"%3\" names no sub-grid of the file."},
    {Msg::ParentLoop, "Teilgitter %1 (%2): die Kette der PARENT-Verweise schließt sich zu einem Kreis.",
     "Sub-grid %1 (%2): the chain of PARENT references closes into a loop."},
    {Msg::TooManySubGrids, "Die Datei hat %1 Teilgitter; mehr als 65535 werden nicht unterstützt.",
     "The file has %1 sub-grids; more than 65535 are not supported."},

    {Msg::AsciiBinaryData,
     "Die Datei ist keine ASCII-NTv2-Datei: Zeile %1 enthält Binärdaten (vermutlich eine binäre NTv2-Datei).",
     "The file is not an ASCII NTv2 file: line %1 holds binary data (probably a binary NTv2 file)."},
    {Msg::AsciiLineTooLong, "Zeile %1 ist länger als %2 Zeichen; die Datei ist keine ASCII-NTv2-Datei.",
     "Line %1 is longer than %2 characters; the file is not an ASCII NTv2 file."},
    {Msg::AsciiExpectedRecord, "Zeile %1: erwartet wird der Datensatz %2, gefunden wurde \"%3\".",
     "Line %1: the record %2 is expected, found was \"%3\"."},
    {Msg::AsciiBadNumber, "Zeile %1: der Wert von %2 (\"%3\") ist keine gültige Zahl.",
     "Line %1: the value of %2 (\"%3\") is not a valid number."},
    {Msg::AsciiTextTooLong, "Zeile %1: der Wert von %2 (\"%3\") ist länger als 8 Zeichen.",
     "Line %1: the value of %2 (\"%3\") is longer than 8 characters."},
    {Msg::AsciiControlInText,
     "Zeile %1: der Wert von %2 (\"%3\") enthält ein Steuerzeichen (Tabulator, Seitenvorschub, vertikaler "
     "Tabulator oder Wagenrücklauf), das die ASCII-Form nicht unverändert wiedergeben kann.",
     "Line %1: the value of %2 (\"%3\") holds a control character (tab, form feed, vertical tab or carriage "
     "return), which the ASCII form cannot give back unchanged."},
    {Msg::AsciiNodeLine,
     "Zeile %1: erwartet werden vier Zahlen (Breiten- und Längenverschiebung und ihre Genauigkeiten), "
     "gefunden wurde \"%2\".",
     "Line %1: four numbers are expected (latitude and longitude shift and their accuracies), found was "
     "\"%2\"."},
    {Msg::AsciiEndOfFile, "Die Datei endet nach Zeile %1, erwartet wird noch %2.",
     "The file ends after line %1, still expected is %2."},
    {Msg::AsciiDataAfterEnd, "Zeile %1: nach dem Datensatz END folgen weitere Daten (\"%2\").",
     "Line %1: more data follow the record END (\"%2\")."},
    {Msg::AsciiSubGridCount, "NUM_FILE nennt %1 Teilgitter, die Datei enthält %2.",
     "NUM_FILE names %1 sub-grids, the file holds %2."},
    {Msg::AsciiExtraSubGrid, "Zeile %1: NUM_FILE nennt %2 Teilgitter, hier beginnt aber ein weiteres.",
     "Line %1: NUM_FILE names %2 sub-grids, but another one begins here."},
    {Msg::AsciiUnwritableOverviewText,
     "Dateikopf: der Wert von %1 (\"%2\") lässt sich in der ASCII-Form nicht unverändert schreiben, denn er "
     "beginnt mit einem Leerzeichen oder enthält ein Steuerzeichen; es wurde keine Datei geschrieben.",
     "Overview header: the value of %1 (\"%2\") cannot be written unchanged in the ASCII form, because it "
     "begins with a blank or holds a control character; no file was written."},
    {Msg::AsciiUnwritableSubGridText,
     "Teilgitter %1 (%2): der Wert von %3 (\"%4\") lässt sich in der ASCII-Form nicht unverändert schreiben, "
     "denn er beginnt mit einem Leerzeichen oder enthält ein Steuerzeichen; es wurde keine Datei geschrieben.",
     "Sub-grid %1 (%2): the value of %3 (\"%4\") cannot be written unchanged in the ASCII form, because it "
     "begins with a blank or holds a control character; no file was written."},

    {Msg::BadForm, "Unbekannte Dateiform %1 (0 binär, 1 ASCII).", "Unknown file form %1 (0 binary, 1 ASCII)."},
    {Msg::NullArgument, "Das Ergebnisargument %1 fehlt (Nullzeiger).",
     "The result argument %1 is missing (null pointer)."},
    {Msg::ArgumentNotZero, "Das Argument %1 muss 0 sein, ist aber %2.", "The argument %1 must be 0, but is %2."},
    {Msg::GridNumber, "Die Datei hat kein Teilgitter Nummer %1; sie hat %2 Teilgitter.",
     "The file has no sub-grid number %1; it has %2 sub-grids."},
    {Msg::AreaInvalid,
     "Ungültiges Gebiet: West %1, Ost %2, Süd %3, Nord %4 (West muss kleiner als Ost, Süd kleiner als Nord "
     "sein).",
     "Invalid area: west %1, east %2, south %3, north %4 (west must be smaller than east, south smaller "
     "than north)."},
    {Msg::AreaOutside,
     "Das Gebiet West %1, Ost %2, Süd %3, Nord %4 überdeckt kein Teilgitter; es wurde keine Datei "
     "geschrieben.",
     "The area west %1, east %2, south %3, north %4 covers no sub-grid; no file was written."},
    {Msg::ImportMode, "Unbekannte Importart %1; nur 1 (anhängen) wird unterstützt.",
     "Unknown import mode %1; only 1 (append) is supported."},
    {Msg::ImportNameExists, "Die Zieldatei hat schon ein Teilgitter \"%1\"; es wurde nichts angehängt.",
     "The target file already has a sub-grid \"%1\"; nothing was appended."},
    {Msg::ImportMismatch,
     "%1 der Quelle (\"%2\") und des Ziels (\"%3\") unterscheiden sich; es wurde nichts angehängt.",
     "%1 of the source (\"%2\") and of the target (\"%3\") differ; nothing was appended."},
    {Msg::ImportOverlap,
     "Das Teilgitter \"%1\" überlappt das oberste Teilgitter \"%2\" der Zieldatei, ohne ganz darin zu liegen; "
     "ein Teilgitter muss ganz in einem obersten Teilgitter liegen (es wird dann dessen untergeordnetes "
     "Teilgitter) oder außerhalb davon; es wurde nichts angehängt.",
     "The sub-grid \"%1\" overlaps the top-level sub-grid \"%2\" of the target file without lying wholly inside "
     "it; a sub-grid must lie wholly inside a top-level sub-grid (it then becomes its child) or clear of it; "
     "nothing was appended."},
    {Msg::ImportOverlapChild,
     "Das Teilgitter \"%1\" liegt in \"%3\" der Zieldatei, überlappt aber dessen untergeordnetes Teilgitter "
     "\"%2\", ohne ganz darin zu liegen; es muss ganz in \"%2\" liegen oder außerhalb davon; es wurde nichts "
     "angehängt.",
     "The sub-grid \"%1\" lies inside \"%3\" of the target file, but overlaps its child \"%2\" without lying "
     "wholly inside it; it must lie wholly inside \"%2\" or clear of it; nothing was appended."},
    {Msg::ImportInTwo,
     "Das Teilgitter \"%1\" liegt sowohl in \"%2\" als auch in \"%3\" der Zieldatei, die einander überlappen; "
     "welches davon sein übergeordnetes Teilgitter wäre, ist nicht eindeutig; es wurde nichts angehängt.",
     "The sub-grid \"%1\" lies inside both \"%2\" and \"%3\" of the target file, which overlap each other; "
     "which of them would be its parent is not clear; nothing was appended."},
    {Msg::ImportOffLattice,
     "Das Teilgitter \"%1\" liegt in \"%2\" der Zieldatei, aber seine Grenze %3 (%4 %7) liegt nicht auf einer "
     "Gitterlinie von \"%2\" (alle %5 %7 ab %6 %7); die Grenzen eines untergeordneten Teilgitters müssen auf "
     "Gitterlinien des übergeordneten liegen; es wurde nichts angehängt.",
     "The sub-grid \"%1\" lies inside \"%2\" of the target file, but its border %3 (%4 %7) is not on a lattice "
     "line of \"%2\" (every %5 %7 from %6 %7); the borders of a child must lie on lattice lines of its parent; "
     "nothing was appended."},
    {Msg::InImportTarget, "Zieldatei %1: ", "Target file %1: "},
    {Msg::UnknownLanguage, "Unbekannte Sprache %1 (1 Deutsch, 2 Englisch).",
     "Unknown language %1 (1 German, 2 English)."},
    {Msg::NoGridSelected, "Es ist keine binäre Gitterdatei für die Transformation gewählt.",
     "No binary grid file is selected for the transformation."},
    {Msg::OutsideGrid, "Der Punkt (Länge %1, Breite %2) liegt außerhalb aller Teilgitter der Gitterdatei.",
     "The point (longitude %1, latitude %2) lies outside every sub-grid of the grid file."},
    {Msg::UnsupportedTransform,
     "Die Transformation von System %1/%2 nach %3/%4 (Zusatz %5) wird nicht unterstützt; unterstützt wird "
     "6/208 nach 6/209 mit Zusatz 0.",
     "The transformation from system %1/%2 to %3/%4 (extra %5) is not supported; supported is 6/208 to "
     "6/209 with extra 0."},
    {Msg::OutOfMemory, "Nicht genug Arbeitsspeicher.", "Not enough memory."},
    {Msg::Internal, "Interner Fehler: %1.", "Internal error: %1."},
};

// Proves at compile time the two rules messageText relies on to index kWordings directly by a Msg
// value. The first is that there is one row for each Msg value below Count_. The second is that
// row i names the Msg whose value is i. A row added, dropped or moved without the same change to
// Msg then stops the build, instead of giving a failure the wording of its neighbour.
constexpr bool wordingsInOrder() {
  // The count is checked separately because the loop alone would pass a table that is short at the
  // end. For example, if the table lacked its last row, rows 0 to Count_-2 would still match their
  // indices.
  if (std::size(kWordings) != static_cast<size_t>(Msg::Count_)) return false;
  // If two rows were swapped, say FileMissing first and NoPath second, this fails at i = 0 and the
  // static_assert below reports it.
  for (size_t i = 0; i < std::size(kWordings); ++i)
    if (kWordings[i].id != static_cast<Msg>(i)) return false;
  return true;
}
// A constexpr function called in a static_assert is evaluated by the compiler, so the check costs
// nothing at run time.
static_assert(wordingsInOrder(), "kWordings must list every Msg in declaration order");

}  // namespace

// Builds the text of one failure. It picks the row by the id's value, takes that row's German or
// English pattern, and copies the pattern byte by byte. Each %n with n from 1 to 9 is replaced by
// args[n-1]. For example, "The file cannot be read (%1)." with args {"access denied"} gives "The
// file cannot be read (access denied).". A placeholder with no matching argument leaves nothing in
// its place rather than failing. A '%' not followed by a digit 1 to 9 is copied as it stands.
std::string messageText(Msg id, const std::vector<std::string>& args, Language language) {
  auto index = static_cast<size_t>(id);
  // An id at or past the end of the table, such as Count_ itself or a value cast from an
  // out-of-range integer, does not read past the table. It gets the wording of Internal instead,
  // whose %1 is then filled with args[0] if there is one and left empty otherwise.
  if (index >= std::size(kWordings)) index = static_cast<size_t>(Msg::Internal);
  // Only an exact match with Language::German selects the German text; every other value takes the
  // English one.
  std::string_view pattern = language == Language::German ? kWordings[index].german : kWordings[index].english;
  std::string out;
  // Room for the pattern plus 32 bytes of argument text is a guess; a longer result simply grows
  // the string.
  out.reserve(pattern.size() + 32);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Only a single digit is read after the '%'. So "%10" would mean argument 1 followed by a
    // literal '0', which is why no pattern goes past %9. The i + 1 < size test keeps a '%' at the
    // very end of a pattern from reading past it; such a '%' is copied.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // Maps the digit to a zero-based index: '1' gives 0, '9' gives 8.
      size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      // Missing arguments are tolerated. With args {"5"}, "NUM_FILE names %1 sub-grids, the file
      // holds %2." becomes "NUM_FILE names 5 sub-grids, the file holds ." rather than throwing
      // while a failure is being reported.
      if (n < args.size()) out += args[n];
      // Skips the digit, so it is not copied after the argument.
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// The arguments of the wording in placeholder order. First come the text arguments as stored, then
// the numbers, each formatted by formatNumber. A number therefore always takes a position after
// every text argument: with two texts and one number, the number fills %3. The texts are copied,
// so calling this leaves the error unchanged.
std::vector<std::string> Error::args() const {
  std::vector<std::string> all = args_;
  // Only the first numberCount_ entries of numbers_ are used, so entries past that count never
  // appear in the text.
  for (int i = 0; i < numberCount_; ++i) all.push_back(formatNumber(numbers_[i]));
  return all;
}

// The full text of an error in one language. Its own message is formatted first; when the error
// carries a lead, the lead's message, filled with its own arguments, is set in front of it. With
// the lead InImportTarget and the argument "t.gsb", an English ParentMissing text is prefixed by
// "Target file t.gsb: ". That wording ends in ": ", so no separator is added here.
std::string messageText(const Error& error, Language language) {
  std::string text = messageText(error.id(), error.args(), language);
  // Both parts use the same language, so a lead never mixes German and English with the main text.
  if (error.hasLead()) text.insert(0, messageText(error.leadId(), error.leadArgs(), language));
  return text;
}

}  // namespace terrix

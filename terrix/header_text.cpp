/*
 * Builds readable German or English texts of a grid's overview header and sub-grid headers from an
 * already read GridStructure. labels() picks one Labels table, and addLine and addPlain append
 * lines to one string, joining them with CR LF. headerText gives the file form, byte order, size
 * and the overview records. subGridHeaderText gives one sub-grid or all of them. Each border is
 * shown in east-positive degrees, followed by its file-unit value in parentheses.
 */
#include "terrix/header_text.h"

#include "terrix/number_text.h"

namespace terrix {
namespace {

// The pieces of label text for one language. kGerman and kEnglish fill it by position, so the
// order of the fields and the order of their initializers must stay in step.
struct Labels {
  const char* form;
  const char* binary;
  const char* ascii;
  const char* littleEndian;
  const char* bigEndian;
  const char* fileSize;
  const char* bytes;
  // One label per overview record: index i labels the record named kOverviewNames[i].
  const char* overview[kOverviewRecords];
  const char* subGrid;   // "sub-grid # of #"
  const char* of;
  const char* subGridLabels[kSubGridRecords];
  const char* topLevel;
  const char* nodes;     // rows × columns
  const char* rows;
  const char* columns;
  const char* children;
  const char* positiveWest;
};

// The border labels end in "Begrenzung [Grad]: " and the spacing labels end in "Breite [Grad]: "
// and "Länge [Grad]: ". Callers read values back by these endings, so no other label may contain
// them.
const Labels kGerman = {
    "Dateiform: ",
    "NTv2 binär",
    "NTv2 ASCII",
    ", Bytefolge Little-Endian (Intel)",
    ", Bytefolge Big-Endian (Motorola)",
    "Dateigröße: ",
    " Bytes",
    {"Datensätze im Dateikopf: ", "Datensätze je Teilgitterkopf: ", "Anzahl der Teilgitter: ",
     "Einheit der Werte: ", "Version: ", "Quellsystem: ", "Zielsystem: ",
     "große Halbachse des Quellellipsoids [m]: ", "kleine Halbachse des Quellellipsoids [m]: ",
     "große Halbachse des Zielellipsoids [m]: ", "kleine Halbachse des Zielellipsoids [m]: "},
    "Teilgitter ",
    " von ",
    {"Name: ", "übergeordnetes Teilgitter: ", "erstellt: ", "geändert: ",
     "südliche Begrenzung [Grad]: ", "nördliche Begrenzung [Grad]: ", "östliche Begrenzung [Grad]: ",
     "westliche Begrenzung [Grad]: ", "Maschenweite in Breite [Grad]: ", "Maschenweite in Länge [Grad]: ",
     "Anzahl der Gitterwerte: "},
    " (oberste Ebene)",
    "Knoten: ",
    " Zeilen × ",
    " Spalten",
    "untergeordnete Teilgitter: ",
    ", Längen positiv nach Westen",
};

// Same layout as kGerman. The endings "border [degree]: ", "latitude [degree]: ", "longitude
// [degree]: " and "grid values: " must stay unique in the text.
const Labels kEnglish = {
    "File form: ",
    "NTv2 binary",
    "NTv2 ASCII",
    ", byte order little-endian (Intel)",
    ", byte order big-endian (Motorola)",
    "File size: ",
    " bytes",
    {"records in the overview header: ", "records per sub-grid header: ", "number of sub-grids: ",
     "unit of the values: ", "version: ", "source system: ", "target system: ",
     "semi-major axis of the source ellipsoid [m]: ", "semi-minor axis of the source ellipsoid [m]: ",
     "semi-major axis of the target ellipsoid [m]: ", "semi-minor axis of the target ellipsoid [m]: "},
    "Sub-grid ",
    " of ",
    {"name: ", "parent sub-grid: ", "created: ", "updated: ", "southern border [degree]: ",
     "northern border [degree]: ", "eastern border [degree]: ", "western border [degree]: ",
     "grid spacing in latitude [degree]: ", "grid spacing in longitude [degree]: ", "number of grid values: "},
    " (top level)",
    "nodes: ",
    " rows × ",
    " columns",
    "child sub-grids: ",
    ", longitudes positive west",
};

// Any language other than German gets the English labels.
const Labels& labels(Language language) { return language == Language::German ? kGerman : kEnglish; }

// "NAME      label: value": the record's name first, in a column of its own.
void addLine(std::string& out, std::string_view name, const char* label, const std::string& value) {
  // Each line but the first is preceded by CR LF, so the text has no line end after its last line.
  if (!out.empty()) out += "\r\n";
  out += name;
  // Pads the record name to a column of ten: a 6-character name gets 4 spaces, and a name of 10 or
  // more characters gets a single space.
  out.append(name.size() < 10 ? 10 - name.size() : 1, ' ');
  out += label;
  out += value;
}

void addPlain(std::string& out, const std::string& line) {
  if (!out.empty()) out += "\r\n";
  out += line;
}

// A value in file units after the degrees, e.g. " (169200 SECONDS)".
std::string fileValue(double v, const GridStructure& g, const char* note = "") {
  // The note goes inside the parentheses after the unit, e.g. " (169200 SECONDS, longitudes
  // positive west)".
  return " (" + formatNumber(v) + " " + displayText(g.overview.gsType.trimmed()) + note + ")";
}

}  // namespace

std::string headerText(const GridStructure& g, Language language) {
  const Labels& L = labels(language);
  const OverviewHeader& o = g.overview;
  std::string out;
  // Only the binary form has a byte order, so only it gets the endian suffix.
  std::string form = g.form == Form::Ascii ? L.ascii
                                           : std::string(L.binary) +
                                                 (g.byteOrder == ByteOrder::Big ? L.bigEndian : L.littleEndian);
  addPlain(out, L.form + form);
  addPlain(out, L.fileSize + formatInteger(static_cast<int64_t>(g.fileSize)) + L.bytes);
  addLine(out, kOverviewNames[0], L.overview[0], formatInteger(o.numOrec));
  addLine(out, kOverviewNames[1], L.overview[1], formatInteger(o.numSrec));
  addLine(out, kOverviewNames[2], L.overview[2], formatInteger(o.numFile));
  addLine(out, kOverviewNames[3], L.overview[3], displayText(o.gsType.trimmed()));
  addLine(out, kOverviewNames[4], L.overview[4], displayText(o.version.trimmed()));
  // The system record names come from overviewName and the file's datumLabels rather than from
  // kOverviewNames, so the name shown can differ between files.
  addLine(out, overviewName(5, o.datumLabels), L.overview[5], displayText(o.systemF.trimmed()));
  addLine(out, overviewName(6, o.datumLabels), L.overview[6], displayText(o.systemT.trimmed()));
  addLine(out, kOverviewNames[7], L.overview[7], formatNumber(o.majorF));
  addLine(out, kOverviewNames[8], L.overview[8], formatNumber(o.minorF));
  addLine(out, kOverviewNames[9], L.overview[9], formatNumber(o.majorT));
  addLine(out, kOverviewNames[10], L.overview[10], formatNumber(o.minorT));
  return out;
}

std::string subGridHeaderText(const GridStructure& g, int number, Language language) {
  const auto count = static_cast<int>(g.subGrids.size());
  // 0 is valid and means all sub-grids. If the file has no sub-grids, 0 gives an empty loop and an
  // empty string.
  if (number < 0 || number > count) throw Error(Msg::GridNumber, {formatInteger(number), formatInteger(count)});
  const Labels& L = labels(language);
  std::string out;
  // E.g. with three sub-grids, number 0 runs n from 1 to 3, and number 2 runs n from 2 to 2.
  int first = number == 0 ? 1 : number;
  int last = number == 0 ? count : number;
  for (int n = first; n <= last; ++n) {
    // Sub-grid numbers count from 1; the vector counts from 0.
    const SubGrid& s = g.subGrids[static_cast<size_t>(n - 1)];
    const SubGridHeader& h = s.header;
    Extent e = g.extent(n - 1);
    // This CR LF, together with the one addPlain adds, leaves an empty line between sub-grids.
    if (!out.empty()) out += "\r\n";  // an empty line between sub-grids
    addPlain(out, L.subGrid + formatInteger(n) + L.of + formatInteger(count) + ": " + displayText(h.name.trimmed()));
    addLine(out, kSubGridNames[0], L.subGridLabels[0], displayText(h.name.trimmed()));
    addLine(out, kSubGridNames[1], L.subGridLabels[1],
            displayText(h.parent.trimmed()) + (s.parent < 0 ? L.topLevel : ""));
    addLine(out, kSubGridNames[2], L.subGridLabels[2], displayText(h.created.trimmed()));
    addLine(out, kSubGridNames[3], L.subGridLabels[3], displayText(h.updated.trimmed()));
    addLine(out, kSubGridNames[4], L.subGridLabels[4], formatNumber(e.south) + fileValue(h.sLat, g));
    addLine(out, kSubGridNames[5], L.subGridLabels[5], formatNumber(e.north) + fileValue(h.nLat, g));
    // The degrees come from the extent and are east-positive, while the file value is eLong as
    // stored, so the note says its sign runs west.
    addLine(out, kSubGridNames[6], L.subGridLabels[6], formatNumber(e.east) + fileValue(h.eLong, g, L.positiveWest));
    addLine(out, kSubGridNames[7], L.subGridLabels[7], formatNumber(e.west) + fileValue(h.wLong, g, L.positiveWest));
    addLine(out, kSubGridNames[8], L.subGridLabels[8],
            formatNumber(h.latInc / g.unitsPerDegree) + fileValue(h.latInc, g));
    addLine(out, kSubGridNames[9], L.subGridLabels[9],
            formatNumber(h.longInc / g.unitsPerDegree) + fileValue(h.longInc, g));
    addLine(out, kSubGridNames[10], L.subGridLabels[10], formatInteger(h.gsCount));
    // The rows and columns line has no record name, so it is indented ten spaces to start in the
    // label column.
    addPlain(out, std::string(10, ' ') + L.nodes + formatInteger(s.nodes.rows) + L.rows +
                      formatInteger(s.nodes.cols) + L.columns);
    addPlain(out, std::string(10, ' ') + L.children + formatInteger(static_cast<int64_t>(s.children.size())));
  }
  return out;
}

}  // namespace terrix

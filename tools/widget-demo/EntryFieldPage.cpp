// The entry fields no window of the program places yet: picture fields holding a value of each
// type (read-only here: the library leaves their typing to a descendant), control characters in
// their colour, right alignment, a field without a border, one whose height follows a large
// font; and the range of a numeric field of each real type with its stored bytes.
#include "DemoPages.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgIntlSup.h"
#include "widgets/entry/TWdgNumericField.h"
#include "widgets/entry/TWdgPictureBase.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// A picture field that shows its value and lets it be selected and copied.
class DemoPictureField : public TWdgPictureBase {
public:
  // The type code joins the picture field class with the subtype; the default range is set before
  // the picture, and read-only is added to the options already set.
  DemoPictureField(QWidget* parent, TWdgDataSubtype subtype, const QString& picture) : TWdgPictureBase(parent) {
    SetDataTypeCode(DataTypeCodeOf(TWdgFieldClass::Picture, subtype));
    SetDefaultRange();
    SetPicture(picture);
    SetOptions(Options() | efoReadOnly);
  }
  // Sets the edit text directly and repaints without going through value parsing, so text such as
  // control characters appears as given.
  void ShowEdited(const QString& text) {
    SetEditString(text);
    Refresh();
  }

protected:
  // Handles selection only: double click and the extend commands select everything, a mouse press
  // clears the selection, and every other code, typing included, does nothing.
  void EditCommand(quint16 code, QChar, const QString&) override {
    if (code == kDoubleClick || code == ccExtendEnd || code == ccExtendHome) selectAll();
    else if (code == kMousePress) deselect();
  }
};

// Appends caption, field and note as one new row below the rows the grid already has.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* field, const QString& note) {
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(caption), row, 0);
  grid->addWidget(field, row, 1);
  grid->addWidget(new QLabel(note), row, 2);
}

// The field parses the value text by its own subtype, as with "#65" for the Char field.
DemoPictureField* Valued(QWidget* page, TWdgDataSubtype subtype, const QString& picture, const QString& value) {
  auto* field = new DemoPictureField(page, subtype, picture);
  field->SetValueFromString(value);
  return field;
}

// Two hex digits per byte, separated by spaces.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

// One probe field is switched through the five real types; for each, its default low and high
// range texts and the raw bytes of RangeHigh make one line.
QLabel* RealRanges(QWidget* page) {
  QStringList lines;
  TWdgNumericField probe(page);
  const std::pair<TNumericDataType, const char*> types[] = {
      {nftReal, "Real"}, {nftExtended, "Extended"}, {nftDouble, "Double"}, {nftSingle, "Single"}, {nftComp, "Comp"}};
  for (const auto& [type, name] : types) {
    probe.SetDataType(type);
    lines << QStringLiteral("%1: %2 .. %3    RangeHigh %4")
                 .arg(QString::fromLatin1(name), probe.RangeLoText(), probe.RangeHiText(), Hex(probe.RangeHigh()));
  }
  // Selectable by mouse so the figures can be copied.
  auto* label = new QLabel(lines.join(u'\n'), page);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}
} // namespace

QWidget* EntryFieldPage() {
  using S = TWdgDataSubtype;
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The date and time pictures come from the regional settings, so the notes print whichever masks
  // those give.
  const TWdgIntlSup& settings = RegionalSettings();
  AddRow(grid, QStringLiteral("String"), Valued(page, S::String, QString(12, u'X'), QStringLiteral("Tillbridge")),
         QStringLiteral("picture XXXXXXXXXXXX"));
  AddRow(grid, QStringLiteral("Char"), Valued(page, S::Char, QStringLiteral("X"), QStringLiteral("#65")),
         QStringLiteral("set as \"#65\""));
  AddRow(grid, QStringLiteral("Boolean"), Valued(page, S::Boolean, QStringLiteral("B"), QStringLiteral("true")),
         QStringLiteral("picture B"));
  AddRow(grid, QStringLiteral("Yes/No"), Valued(page, S::YesNo, QStringLiteral("Y"), QStringLiteral("no")),
         QStringLiteral("picture Y"));
  AddRow(grid, QStringLiteral("Date"), Valued(page, S::Date, settings.DateMask(true), QStringLiteral("12/31/1998")),
         QStringLiteral("picture ") + settings.DateMask(true));
  AddRow(grid, QStringLiteral("Time"), Valued(page, S::Time, settings.TimeMask(false), QStringLiteral("12:30")),
         QStringLiteral("picture ") + settings.TimeMask(false));

  auto* controls = new DemoPictureField(page, S::String, QString(12, u'X'));
  // Goes through ShowEdited rather than a value so the tab and the code 1 character reach the
  // field as they are.
  controls->ShowEdited(QStringLiteral("Tab\tthen\x01   "));
  AddRow(grid, QStringLiteral("Control characters"), controls, QStringLiteral("tab and code 1 in red"));
  auto* right = Valued(page, S::String, QString(5, u'X'), QStringLiteral("right"));
  // Right alignment is added on top of the field's current options.
  right->SetOptions(right->Options() | efoRightAlign);
  AddRow(grid, QStringLiteral("Right aligned"), right, QStringLiteral("efoRightAlign"));
  auto* plain = Valued(page, S::String, QString(12, u'X'), QStringLiteral("no border"));
  plain->SetBorderStyle(TWdgBorderStyle::None);
  AddRow(grid, QStringLiteral("Border none"), plain, QString());
  auto* large = Valued(page, S::String, QString(12, u'X'), QStringLiteral("large font"));
  // Doubles the point size; the note reads the height after the font change, so it shows the
  // height the field took for the larger font.
  QFont font = large->font();
  font.setPointSize(font.pointSize() * 2);
  large->setFont(font);
  AddRow(grid, QStringLiteral("AutoSize"), large, QStringLiteral("height %1").arg(large->height()));

  // The heading and the ranges each take a new row spanning all three columns.
  grid->addWidget(new QLabel(QStringLiteral("Numeric fields of the real types: their default range")), grid->rowCount(),
                  0, 1, 3);
  grid->addWidget(RealRanges(page), grid->rowCount(), 0, 1, 3);
  // An empty last row and column 2 take the spare space, keeping the rows at the top.
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(2, 1);
  return page;
}

// Every report form printed from polls whose figures are the largest and the most negative
// values their fields can hold, as the decoder's record layout says (its coding and width:
// packed BCD of w bytes holds 2w digits, a signed one 2w - 1), within what the report
// table's field keeps. Each poll has two lines, so that sums reach past one field. Every
// figure must read whole: the form prints it with its sign and all its digits, every text
// fits the place the form gives it, and the PDF read back shows each text of each page whole
// inside its place, so that no renderer drops a sign or leading digits at a column's edge.
#include "ReportFormFixture.h"

#include "crs-synth/SynthPeriodShapes.h"
#include "crs-synth/SynthErrors.h"
#include "crs3000/tEcrRptCrs3000Financial.h"
#include "crs3000/tEcrRptCrs3000ProductMix.h"
#include "crs3000/tEcrRptCrs3000TimeKeeping.h"
#include "model/EcrLayout.h"
#include "platform/sys/Folders.h"
#include "reports/RptPollRun.h"
#include "reports/TQrEcrRpt.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QDir>

#include <cmath>

namespace {
// A report class and whether the "Drommet" switch is on, which chooses other forms for some.
struct FormCase {
  QString reportClass;
  bool drommet = false;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.reportClass.toStdString() << (c.drommet ? " Drommet" : ""); }

void SetDrommet(bool on) { OpenSettingsFile(QStringLiteral("Drommet"))->WriteBoolean(QStringLiteral("Value"), on); }

const TClass* ClassNamed(const QString& name) {
  for (const TClass* cls : TClass::AllClasses())
    if (cls->ClassName() == name) return cls;
  return nullptr;
}

// The form classes of the concrete CRS 3000 report classes, with the switch as given. The
// settings then live in the test's own home: without its configuration folder they would lie
// beside the program, shared with the test programs running beside this one, which switch
// "Drommet" too. (The cases are listed before any test runs, so every test of the program
// has the folder.)
QMap<QString, QString> FormClasses(bool drommet) {
  QDir().mkpath(Folders::CommonFolder());
  SetDrommet(drommet);
  QMap<QString, QString> forms;
  for (const TClass* cls : TClass::AllClasses()) {
    if (cls->IsAbstract() || !cls->InheritsFrom(tEcrRptCrs3000::StaticClass())) continue;
    std::unique_ptr<TObject> blank(cls->NewBlank());
    forms.insert(cls->ClassName(), static_cast<tEcrRpt&>(*blank).ReportFormClass());
  }
  SetDrommet(false);
  return forms;
}

// Every CRS 3000 report class with a form; twice where the switch chooses another form.
std::vector<FormCase> Cases() {
  const QMap<QString, QString> plain = FormClasses(false), switched = FormClasses(true);
  std::vector<FormCase> cases;
  for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
    if (it.value().isEmpty()) continue;
    cases.push_back({it.key(), false});
    if (switched.value(it.key()) != it.value()) cases.push_back({it.key(), true});
  }
  return cases;
}

// The forms whose written layouts give their title a size: 18 points, on the page itself.
// The other forms print their title as they set it.
const QStringList kEighteenPointTitles{
    QStringLiteral("TQrEcrRptCrs3000Cshr"),       QStringLiteral("TQrEcrRptCrs3000DayShift"),
    QStringLiteral("TQrEcrRptCrs3000Financial"),  QStringLiteral("TQrEcrRptCrs3000Financial2"),
    QStringLiteral("TQrEcrRptCrs3000Sales"),      QStringLiteral("TQrEcrRptCrs3000Receipts"),
    QStringLiteral("TQrEcrRptCrs3000Memo"),       QStringLiteral("TQrEcrRptCrs3000SysBal"),
    QStringLiteral("TQrEcrRptCrs3000TblSrvc")};

qint64 Nines(int digits) { return qint64(std::pow(10.0, digits)) - 1; }

// The largest and the most negative value of a field of the given register coding, as the
// table keeps it (a short integer keeps no more than 32767, say).
struct Field {
  int digits = 0;  // 0: not a number
  bool isSigned = false;
  int scale = 1;
};

QVariant Extreme(const Field& field, TFieldType type, bool negative) {
  qint64 raw = Nines(field.digits);
  if (type == TFieldType::Short) raw = std::min<qint64>(raw, 32767LL * field.scale);
  if (negative) raw = field.isSigned ? -raw : 0;
  if (type == TFieldType::Money || type == TFieldType::Number || field.scale != 1) return double(raw) / field.scale;
  return raw;
}

Field FromLayout(const EcrColumn& column, const EcrPlace& place) {
  switch (column.coding) {
  case EcrCoding::Bcd: return {2 * place.width, false, column.scale};
  case EcrCoding::SignedBcd:
  case EcrCoding::Totaliser: return {2 * place.width - 1, true, column.scale};
  case EcrCoding::Byte: return {3, false, 1};
  case EcrCoding::Text:
  case EcrCoding::TermText: // a text of digits stored as its number
    return column.type == TFieldType::Alpha ? Field{} : Field{place.width, false, 1};
  default: return {};
  }
}

// The product mix and time keeping decoders keep their records' layouts to themselves; the
// register's own description of those records (crs-synth's) gives their widths.
Field FromSynth(const SynthRecordShape& shape, const QString& column) {
  for (const QString& name : {column, column + QStringLiteral(" 1")}) {
    try {
      const SynthField& field = shape.Field(name);
      const int scale = field.kind == SynthField::Kind::Cents ? 100 : field.kind == SynthField::Kind::Thousandths ? 1000 : 1;
      return {field.isSigned ? 2 * field.width - 1 : 2 * field.width, field.isSigned, scale};
    } catch (const SynthValueError&) {
    }
  }
  return {};
}

// The values of one extreme poll line by field; texts as long as their fields, and 1 in
// the figures that the register's programs give the line.
struct ExtremeLine {
  QVariantMap row;      // by field
  QVariantMap figures;  // the fields of the record's figures
};

ExtremeLine Extremes(const tEcrRpt& rpt, bool negative) {
  const std::optional<TTableDef> table = rpt.DescribeTable();
  ExtremeLine line;
  if (!table) return line;
  QHash<QString, Field> fields;
  if (const EcrLayout* layout = rpt.RecordLayout()) {
    for (const EcrColumn& column : layout->Columns()) {
      const EcrPlace place = column.places.at(size_t(rpt.LayoutVariant()));
      if (column.name && place.Present()) fields.insert(QString::fromLatin1(column.name), FromLayout(column, place));
    }
  } else {
    const SynthRecordShape& shape = rpt.InheritsFrom(tEcrRptCrs3000TimeKeeping::StaticClass())
                                        ? SynthPeriodShapes::TimeKeeping()
                                        : SynthPeriodShapes::ProductMix(48);
    for (const TFieldDef& def : table->fields) fields.insert(def.name, FromSynth(shape, def.name));
  }
  for (const TFieldDef& def : table->fields) {
    if (def.name == QLatin1String("Poll Id")) continue;
    if (const Field field = fields.value(def.name); field.digits > 0)
      line.figures.insert(def.name, Extreme(field, def.type, negative));
    else if (def.type == TFieldType::Alpha)
      line.row.insert(def.name, QString(def.size, u'E'));
    else if (def.type != TFieldType::Date && def.type != TFieldType::Time && def.type != TFieldType::DateTime)
      line.row.insert(def.name, 1);  // a figure looked up in a program, such as an item's factor
  }
  line.row.insert(line.figures);
  return line;
}

// The number a printed figure stands for: its sign and digits, without currency sign,
// grouping or percent sign; nullopt for a text that is no number.
std::optional<double> FigureOf(const QString& text) {
  QString plain = text.trimmed();
  // The currency format writes a negative amount in parentheses.
  if (plain.startsWith(u'(') && plain.endsWith(u')')) plain = u'-' + plain.mid(1, plain.size() - 2);
  plain.remove(u'$').remove(u',').remove(u'%');
  bool ok = false;
  const double value = plain.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

class ReportFormExtremes : public ReportFormFixture, public testing::WithParamInterface<FormCase> {
protected:
  ~ReportFormExtremes() override { SetDrommet(false); }

  tEcrRpt& Add(const TClass& cls) {
    std::unique_ptr<tEcrFnct> made = tEcrFnct::CreateByClass(cls, &driver);
    auto* rpt = dynamic_cast<tEcrRpt*>(made.get());
    made.release();
    driver.Add(std::unique_ptr<tEcrRpt>(rpt));
    return *rpt;
  }

  // Two lines of extremes, numbered where the table numbers its lines.
  qint32 StoreLines(tEcrRpt& rpt, bool negative) {
    const ExtremeLine line = Extremes(rpt, negative);
    figures_.insert(line.figures);
    const QVariantMap& extreme = line.row;
    const TTableDef table = *rpt.DescribeTable();
    QString number;
    for (const char* key : {"Memory Number", "Employee No"})
      if (table.FieldIndex(QString::fromLatin1(key)) >= 0) number = QString::fromLatin1(key);
    QList<QVariantMap> rows{extreme};
    if (!number.isEmpty()) {
      rows << extreme;
      for (int i = 0; i < 2; ++i) rows[i].insert(number, i + 1);
    }
    return Store(rpt, rows);
  }

  // The financial head and its sections, each a poll right after the one before.
  qint32 StoreFinancial(tEcrRptCrs3000Financial& head, bool negative) {
    const qint32 poll = Store(head, {});
    head.AddHeadRow(poll);
    for (const TClass* section = head.NextRptClass(); section;) {
      auto& rpt = static_cast<tEcrRptCrs3000&>(Add(*section));
      StoreLines(rpt, negative);
      section = rpt.NextRptClass();
    }
    return poll;
  }

  // What is wrong with the form printed from the poll; empty when every figure reads whole.
  QStringList Faults(tEcrRpt& rpt, qint32 poll) {
    RptPollRun run(rpt, poll);
    const std::optional<RptPageModel> model = run.Generate();
    if (!model) return {QStringLiteral("nothing printed")};
    QStringList faults;
    if (const std::string over = Overflowing(*model); !over.empty())
      faults << QStringLiteral("wider than their places:\n") + QString::fromStdString(over);
    // Each text bound to a field of the poll's figures shows that figure whole, and some
    // text of the form shows one of them.
    QList<double> values;
    for (const QVariant& value : std::as_const(figures_)) values << value.toDouble();
    bool shown = values.isEmpty();
    for (const RptPage& page : model->pages)
      for (const RptItem& item : page.items) {
        const std::optional<double> printed = FigureOf(item.text);
        const auto near = [&](double value) { return printed && std::abs(*printed - value) <= 0.005; };
        shown = shown || std::any_of(values.cbegin(), values.cend(), near);
        const RptElement* element = run.Form().FindElement(item.element);
        if (!element || element->Kind() != RptElementKind::DataText || !figures_.contains(element->Field())) continue;
        if (!near(figures_.value(element->Field()).toDouble()))
          faults << QStringLiteral("%1 printed as \"%2\"").arg(element->Field(), item.text);
      }
    if (!shown) faults << QStringLiteral("no figure of the poll printed");
    if (HasPdfTools()) {
      if (const std::string cut = NotWholeInPdf(*model); !cut.empty())
        faults << QStringLiteral("not whole in the PDF:\n") + QString::fromStdString(cut);
      faults << TitleSizeFault(rpt, run.Form(), *model);
    }
    faults.removeAll(QString());
    return faults;
  }

  // The title as the page shows it against the size it must have; empty when they agree.
  static QString TitleSizeFault(const tEcrRpt& rpt, const RptReport& form, const RptPageModel& model) {
    const RptElement& title = *form.FindElement(QStringLiteral("QRSysData1"));
    const double wanted = kEighteenPointTitles.contains(rpt.ReportFormClass()) ? 18 : title.Font().pointSize;
    QString text;
    for (const RptItem& item : model.pages.first().items)
      if (item.element == title.Name()) text = item.text;
    const std::optional<double> printed = PrintedPointSize(model, text);
    if (printed && std::abs(*printed - wanted) < 0.2) return QString();
    return QStringLiteral("the title \"%1\" prints at %2 points, not %3")
        .arg(text, printed ? QString::number(*printed, 'f', 1) : QStringLiteral("no size"))
        .arg(wanted);
  }

  QVariantMap figures_;
};

TEST_P(ReportFormExtremes, EveryFigureReadsWholeAtItsLargestAndMostNegative) {
  const TClass* cls = ClassNamed(GetParam().reportClass);
  ASSERT_NE(cls, nullptr);
  SetDrommet(GetParam().drommet);
  for (const bool negative : {false, true}) {
    SCOPED_TRACE(negative ? "most negative" : "largest");
    figures_.clear();
    tEcrRpt& rpt = Add(*cls);
    const qint32 poll = cls->InheritsFrom(tEcrRptCrs3000Financial::StaticClass())
                            ? StoreFinancial(static_cast<tEcrRptCrs3000Financial&>(rpt), negative)
                            : StoreLines(rpt, negative);
    const QStringList faults = Faults(rpt, poll);
    EXPECT_TRUE(faults.isEmpty()) << rpt.ReportFormClass().toStdString() << ":\n"
                                  << faults.join(u'\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(AllForms, ReportFormExtremes, testing::ValuesIn(Cases()), [](const auto& test) {
  return test.param.reportClass.toStdString() + (test.param.drommet ? "Drommet" : "");
});

// The table above holds every form the report classes name.
TEST(ReportFormExtremesCases, CoverEveryFormOfAReportClass) {
  const QMap<QString, QString> plain = FormClasses(false), switched = FormClasses(true);
  QSet<QString> forms;
  for (const FormCase& c : Cases()) forms.insert((c.drommet ? switched : plain).value(c.reportClass));
  for (const char* form : {"TQrEcrRptCrs3000Plu", "TQrEcrRptCrs3000Cpn", "TQrEcrRptCrs3000Financial2",
                           "TQrEcrRptCrs3000MjrGrp2", "TQrEcrRptCrs3000PMix", "TQrEcrRptCrs3000TimeKpng"})
    EXPECT_TRUE(forms.contains(QString::fromLatin1(form))) << form;
  EXPECT_GE(forms.size(), 25);
}
} // namespace

/*
 * Turns one level of a keyboard table into editor cells and writes the edited cells back. The
 * constructor checks the level and calls Load, which reads the level's rows into 120 positions,
 * builds the key list from what they hold, and fills cells_ and loaded_. Request hands the cells
 * to the editor, and Store writes the returned cells back in one transaction through StoreCell.
 * loaded_ keeps what each position held at read time; StoreCell and PictureBytes compare against
 * it so unchanged captions and pictures are written back as they were read. Edit runs the whole
 * sequence around the editor.
 */
#include "programming/tables/keyboard/KbdLevelCells.h"

#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TTable.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/tables/keyboard/KbdPicture.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

#include <optional>

namespace {
using KbdTable = tEcrPrgCrs3000KbdTable;

// Captions longer than the Title column's 50 characters are cut when stored.
constexpr int kTitleSize = 50;
// Needed because a null Title already means "show the key's name", so an empty caption needs a
// text of its own.
const QString kEmptyTitle = QString(QChar(1));

QString S(const char* text) { return QString::fromLatin1(text); }

// A key's row as the level is read: what it holds, its caption and its look.
struct KeyRow {
  bool exists = false;
  bool function = false;
  qint64 value = 0;
  int buttonType = 0;
  // Left empty when the row's Title is null; the cell then shows the key's name.
  std::optional<QString> title;
  qint64 colour = KbdTable::kGrey;
  TKbdFont font;
  std::optional<QByteArray> picture;
};

KeyRow ReadRow(TTable& table) {
  const auto field = [&table](const char* name) -> TField& { return table.FieldByName(S(name)); };
  KeyRow row;
  row.exists = true;
  row.function = field("Function").AsBoolean();
  row.value = field("Value").AsInteger();
  row.buttonType = int(field("BtnType").AsInteger());
  if (!field("Title").IsNull()) row.title = field("Title").AsString();
  row.colour = field("Color").AsInteger();
  row.font.name = field("FontName").AsString();
  row.font.size = int(field("FontSize").AsInteger());
  row.font.colour = field("FontColor").AsInteger();
  row.font.bold = field("FontBold").AsBoolean();
  row.font.italic = field("FontItalic").AsBoolean();
  row.font.underline = field("FontUnderline").AsBoolean();
  row.font.strikeOut = field("FontStrikeOut").AsBoolean();
  row.font.charset = 0;
  if (!field("Picture").IsNull()) row.picture = field("Picture").AsBytes();
  return row;
}

// A position without a row: a free key with the look of a new table's.
KeyRow FreeKey(const KbdTable& program) {
  KeyRow row;
  row.font.name = S(KbdTable::kFontName);
  row.font.colour = KbdTable::kBlack;
  row.font.size = program.KeyFontSizes().preFill;
  return row;
}

void PostPending(TTable& table) {
  // Posted first so the pending change is part of what the level then reads or writes.
  if (table.State() == TDataSetState::Edit || table.State() == TDataSetState::Insert) table.Post();
}

// The table on its primary index ("Level; Key Number") while the level is read or written.
class PrimaryOrder {
public:
  explicit PrimaryOrder(TTable& table) : table_(table), kept_(table.IndexName()) {
    if (!kept_.isEmpty()) table_.SetIndexName(QString());
  }
  ~PrimaryOrder() {
    // A destructor must not throw, so a failure to restore the index is dropped.
    try {
      if (!kept_.isEmpty() && table_.Active()) table_.SetIndexName(kept_);
    } catch (...) {
      // The order the table had is not worth an error of its own.
    }
  }
  PrimaryOrder(const PrimaryOrder&) = delete;
  PrimaryOrder& operator=(const PrimaryOrder&) = delete;

private:
  TTable& table_;
  QString kept_;
};
} // namespace

KbdLevelCells::KbdLevelCells(tEcrPrgCrs3000KbdTable& program, TTable& table, int level)
    : program_(program), table_(table), level_(level) {
  // Levels run from 1 to kLevels (5); a level of 0 or 6 throws before anything is read.
  if (level < 1 || level > KbdTable::kLevels) throw ERangeError();
  Load();
}

void KbdLevelCells::Edit(tEcrPrgCrs3000KbdTable& program, TTable& table, int level) {
  KbdLevelCells cells(program, table, level);
  KbdEditRequest request = cells.Request();
  // The editor has no cancel: the level is written back however it closes.
  FormRegistry::Show(request);
  // The request's buttons carry the editor's result, and Store writes them even when nothing was
  // changed.
  cells.Store(request.buttons);
}

void KbdLevelCells::Load() {
  PostPending(table_);
  // Position k holds key number k + 1; every position starts as a free key so a position without a
  // row stays free.
  std::array<KeyRow, KbdTable::kKeysPerLevel> rows;
  rows.fill(FreeKey(program_));
  {
    PrimaryOrder order(table_);
    for (table_.First(); !table_.Eof(); table_.Next()) {
      const qint64 key = table_.FieldByName(S("Key Number")).AsInteger();
      // Rows of other levels and key numbers outside 1-120 are skipped; a later row for the same
      // key replaces an earlier one.
      if (table_.FieldByName(S("Level")).AsInteger() == level_ && key >= 1 && key <= KbdTable::kKeysPerLevel)
        rows[size_t(key - 1)] = ReadRow(table_);
    }
    // Leaves the cursor on the first row before PrimaryOrder restores the previous index.
    table_.First();
  }
  QList<KbdKeyList::Held> held;
  for (const KeyRow& row : rows) held.append({row.function, row.value});
  // The owner is cast to the register driver; a null result gives the list of the catalogue and
  // "Undefined" alone.
  keys_ = KbdKeyList::Build(dynamic_cast<const tEcr*>(program_.Owner()), held);

  for (size_t k = 0; k < rows.size(); ++k) {
    const KeyRow& row = rows[k];
    // Every key held has its entry; a free key is "Undefined".
    int index = keys_.IndexOf(row.function, row.value);
    // Falls back to "Undefined" (PLU 0), which Build always adds.
    if (index < 0) index = keys_.IndexOf(false, 0);
    const KbdKey& key = *keys_.At(index);
    TButtonProps props;
    props.buttonType = row.buttonType;
    props.keyIndex = index;
    // A null Title shows the key's name, for example "PLU 17"; the stored 0x01 shows an empty
    // caption; any other Title shows as stored.
    props.title = !row.title ? key.name : *row.title == kEmptyTitle ? QString() : *row.title;
    props.colour = row.colour;
    props.font = row.font;
    Loaded& loaded = loaded_[k];
    // Kept so StoreCell can tell whether a null caption came back unchanged.
    loaded.titleNull = !row.title;
    if (row.picture) {
      props.hasPicture = true;
      props.picture = KbdPicture::Read(*row.picture);
      loaded.picture = props.picture;
      loaded.pictureBytes = *row.picture;
    }
    // Cells are appended in key order, so cell k belongs to key number k + 1.
    cells_.append({key.name, props});
  }
}

KbdEditRequest KbdLevelCells::Request() const {
  KbdEditRequest request;
  request.columns = kColumns;
  request.rows = kRows;
  request.keyWidth = 0.75;
  request.keyHeight = 0.625;
  request.gapX = 0.03;
  request.gapY = 0.03;
  request.margin = 0;
  request.keyNames = keys_.Names();
  request.buttons = cells_;
  return request;
}

void KbdLevelCells::Store(const QList<TKbdCell>& cells) {
  PostPending(table_);
  PrimaryOrder order(table_);
  // If a cell write throws, the row being edited or appended is cancelled before the error leaves
  // Store.
  const auto cancel = OnScopeFailure([this] {
    if (table_.Active() && table_.State() != TDataSetState::Browse) table_.Cancel();
  });
  // Cells beyond 120 are ignored; with fewer cells the later positions' rows are left untouched.
  const int count = std::min(int(cells.size()), KbdTable::kKeysPerLevel);
  table_.Database().RunInTransaction([&] {
    for (int k = 0; k < count; ++k) StoreCell(k + 1, cells[k]);
  });
}

void KbdLevelCells::StoreCell(int keyNumber, const TKbdCell& cell) {
  const TButtonProps& props = cell.props;
  const KbdKey* key = keys_.At(props.keyIndex);
  // An index outside the list, as -1 for an empty position, falls back to the catalogue's
  // "Inactive" function key.
  if (!key) key = keys_.At(keys_.IndexOf(true, KbdTable::kInactive));
  const KbdKey inactive{QString(), true, KbdTable::kInactive};
  // When the list lacks "Inactive" too, the local entry still writes function kInactive (12).
  if (!key) key = &inactive;

  // FindKey relies on the primary index that PrimaryOrder set in Store.
  if (table_.FindKey({level_, keyNumber})) {
    table_.Edit();
  } else {
    table_.Append();
    table_.FieldByName(S("Level")).SetAsInteger(level_);
    table_.FieldByName(S("Key Number")).SetAsInteger(keyNumber);
  }
  const auto field = [this](const char* name) -> TField& { return table_.FieldByName(S(name)); };
  field("Function").SetAsBoolean(key->function);
  field("Value").SetAsInteger(key->number);
  const Loaded& loaded = loaded_[size_t(keyNumber - 1)];
  const QString title = props.title.isEmpty() ? kEmptyTitle : props.title;
  // A row without a caption that comes back showing its key's name, such as "PLU 17" unchanged,
  // stays null, so its caption keeps following the key.
  if (loaded.titleNull && title == key->name)
    field("Title").Clear();
  else
    field("Title").SetAsString(title.left(kTitleSize));
  field("BtnType").SetAsInteger(props.buttonType);
  field("Color").SetAsInteger(props.colour);
  field("FontName").SetAsString(props.font.name);
  field("FontColor").SetAsInteger(props.font.colour);
  field("FontSize").SetAsInteger(props.font.size);
  field("FontBold").SetAsBoolean(props.font.bold);
  field("FontItalic").SetAsBoolean(props.font.italic);
  field("FontUnderline").SetAsBoolean(props.font.underline);
  field("FontStrikeOut").SetAsBoolean(props.font.strikeOut);
  // No picture, or one that cannot be written as a bitmap, clears the field.
  const QByteArray picture = props.hasPicture ? PictureBytes(keyNumber, props.picture) : QByteArray();
  if (picture.isEmpty())
    field("Picture").Clear();
  else
    field("Picture").SetAsBytes(picture);
  table_.Post();
}

// A picture handed back as it was read keeps the bytes it was read from (its own
// position's first, then another's, for a key moved in the editor); any other is stored
// as a bitmap.
QByteArray KbdLevelCells::PictureBytes(int keyNumber, const QImage& picture) const {
  const Loaded& own = loaded_[size_t(keyNumber - 1)];
  // QImage equality compares pixels, so an unchanged picture gets back its original bytes even
  // when they were not a bitmap.
  if (!own.pictureBytes.isEmpty() && own.picture == picture) return own.pictureBytes;
  // A null picture is not matched against other positions; it goes to Bitmap, which returns empty
  // bytes.
  if (!picture.isNull())
    for (const Loaded& other : loaded_)
      if (!other.pictureBytes.isEmpty() && other.picture == picture) return other.pictureBytes;
  return KbdPicture::Bitmap(picture);
}

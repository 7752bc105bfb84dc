/*
 * Builds the help window over one guide: the Contents tree from the contents page's nested lists,
 * the Index list from HelpIndexEntries and the Search list from HelpSearchPages. Each item keeps
 * its page name under kPageRole, and each choice ends in ShowPage on the browser. Open keeps one
 * window in a static guarded pointer and rebuilds it when the active modal widget changes. The
 * Build methods need browser_ to exist already, since their connections use it.
 */
#include "help/forms/THelpViewer.h"

#include "help/HelpContents.h"
#include "help/HelpGuide.h"
#include "help/HelpIndex.h"
#include "help/HelpSearch.h"
#include "help/forms/THelpBrowser.h"
#include "platform/sys/HelpRequest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPageRole = Qt::UserRole;

// Recurses depth first; a null parent puts the item at the tree's top level, otherwise under
// parent.
void AddContentsItems(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<HelpContentsEntry>& entries) {
  for (const HelpContentsEntry& entry : entries) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, entry.title);
    item->setData(0, kPageRole, entry.page);
    AddContentsItems(item, tree, entry.children);
  }
}

QListWidgetItem* AddPageItem(QListWidget* list, const QString& text, const QString& page) {
  auto* item = new QListWidgetItem(text, list);
  item->setData(kPageRole, page);
  return item;
}
} // namespace

// browser_ and tabs_ are made in the initializer list, so the Build calls can connect to browser_.
// The splitter starts at 260 pixels for the tabs and 640 for the page, and stretch factor 1 gives
// any further width to the page.
THelpViewer::THelpViewer(const HelpGuide& guide, QWidget* parent)
    : QWidget(parent, Qt::Window), guide_(guide), browser_(new THelpBrowser(guide, this)), tabs_(new QTabWidget(this)) {
  setObjectName(QStringLiteral("THelpViewer"));
  const HelpPage* contents = guide.Page(HelpGuide::ContentsPage());
  setWindowTitle(contents && !contents->title.isEmpty() ? contents->title : QStringLiteral("Help"));
  // A closed window is deleted, so Open's guarded pointer reads null once it is gone and the next
  // request builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  tabs_->setObjectName(QStringLiteral("tabHelp"));
  tabs_->addTab(BuildContents(), QStringLiteral("Contents"));
  tabs_->addTab(BuildIndex(), QStringLiteral("Index"));
  tabs_->addTab(BuildSearch(), QStringLiteral("Search"));
  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 640});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildButtons());
  layout->addWidget(splitter, 1);
  resize(920, 640);
}

THelpViewer& THelpViewer::Open(const HelpRequest& request) {
  static QPointer<THelpViewer> viewer;
  QWidget* owner = QApplication::activeModalWidget();
  // A window owned by another dialog, or by none while a dialog is now modal, is closed and
  // replaced by one whose parent is the active modal widget. With no modal widget the parent is
  // null and the window stands alone.
  if (viewer && viewer->parentWidget() != owner) {
    viewer->close();
    viewer = nullptr;
  }
  if (!viewer) {
    viewer = new THelpViewer(HelpGuide::Shipped(), owner);
    // At the right of the screen, where it hides as little as it can of the window it explains.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      const int frame = 16; // what the window manager adds around it, about
      // Example: on an area 1920 wide starting at 0, right() is 1919, so x = 1920 − 920 − 16 =
      // 984. std::max keeps a window wider than the area from starting left of it.
      viewer->move(std::max(area.left(), area.right() + 1 - viewer->width() - frame), area.top());
    }
  }
  // The page is set before show() so it is there when the window appears; raise and activateWindow
  // bring a window that already exists to the front.
  viewer->Show(request);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return *viewer;
}

void THelpViewer::Show(const HelpRequest& request) {
  const QString page = guide_.PageFor(request);
  // An empty name means no page answers; the message is put straight into the browser instead of
  // going through the guide.
  if (page.isEmpty())
    browser_->setHtml(guide_.UnansweredHtml(request));
  else
    ShowPage(page);
}

// Every page is asked for under qrc:/help/, but loadResource serves it from guide_ by file name,
// so a guide read from a folder shows as well. A name with "#anchor" keeps it as the URL's
// fragment.
void THelpViewer::ShowPage(const QString& name) { browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + name)); }

QWidget* THelpViewer::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* back = new QPushButton(QStringLiteral("< Back"), bar);
  back->setObjectName(QStringLiteral("btnBack"));
  // Back and Forward start disabled and then follow the browser's history through
  // backwardAvailable and forwardAvailable.
  back->setEnabled(false);
  auto* forward = new QPushButton(QStringLiteral("Forward >"), bar);
  forward->setObjectName(QStringLiteral("btnForward"));
  forward->setEnabled(false);
  auto* home = new QPushButton(QStringLiteral("Contents"), bar);
  home->setObjectName(QStringLiteral("btnContents"));
  for (QPushButton* button : {back, forward, home}) row->addWidget(button);
  row->addStretch(1);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  connect(home, &QPushButton::clicked, this, [this] { ShowPage(HelpGuide::ContentsPage()); });
  return bar;
}

QWidget* THelpViewer::BuildContents() {
  contents_ = new QTreeWidget(this);
  contents_->setObjectName(QStringLiteral("tvContents"));
  contents_->setHeaderHidden(true);
  // Without a contents page, the tree stays empty.
  if (const HelpPage* page = guide_.Page(HelpGuide::ContentsPage()))
    AddContentsItems(nullptr, contents_, HelpContentsTree(*page));
  contents_->expandAll();
  // itemActivated and itemClicked both open the page, so the keyboard works as well as a single
  // click.
  connect(contents_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, kPageRole).toString()); });
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, kPageRole).toString()); });
  return contents_;
}

QWidget* THelpViewer::BuildIndex() {
  auto* panel = new QWidget(this);
  indexEdit_ = new QLineEdit(panel);
  indexEdit_->setObjectName(QStringLiteral("edtIndex"));
  indexEdit_->setPlaceholderText(QStringLiteral("Type a keyword"));
  index_ = new QListWidget(panel);
  index_->setObjectName(QStringLiteral("lstIndex"));
  const std::vector<HelpIndexEntry> entries = HelpIndexEntries(guide_.Pages());
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entries come sorted by keyword, so equal keywords are neighbours. Only those rows add the
    // page title after a dash, so a keyword two pages share shows as "keyword – Title" for each.
    const auto sameKeyword = [&](size_t other) {
      return other < entries.size() && entries[other].keyword.compare(entries[i].keyword, Qt::CaseInsensitive) == 0;
    };
    const bool shared = sameKeyword(i + 1) || (i > 0 && sameKeyword(i - 1));
    const QString text = shared ? entries[i].keyword + QStringLiteral(" \u2013 ") + entries[i].title : entries[i].keyword;
    AddPageItem(index_, text, entries[i].page);
  }
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(indexEdit_);
  layout->addWidget(index_, 1);
  // textEdited, not textChanged, so only the user's typing moves the selection.
  connect(indexEdit_, &QLineEdit::textEdited, this, &THelpViewer::FilterIndex);
  connect(indexEdit_, &QLineEdit::returnPressed, this, [this] {
    // Return opens the row FilterIndex made current, if there is one.
    if (QListWidgetItem* item = index_->currentItem()) ShowPage(item->data(kPageRole).toString());
  });
  connect(index_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(kPageRole).toString()); });
  return panel;
}

// Moves to the first keyword that begins with the text typed.
void THelpViewer::FilterIndex(const QString& text) {
  // The row's shown text begins with its keyword, so a title added after the dash does not stop a
  // match. Empty text matches the first row, and with no match the current row stays as it was.
  for (int row = 0; row < index_->count(); ++row) {
    if (index_->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
      index_->setCurrentRow(row);
      index_->scrollToItem(index_->item(row), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

QWidget* THelpViewer::BuildSearch() {
  auto* panel = new QWidget(this);
  searchEdit_ = new QLineEdit(panel);
  searchEdit_->setObjectName(QStringLiteral("edtSearch"));
  searchEdit_->setPlaceholderText(QStringLiteral("Words to find"));
  auto* find = new QPushButton(QStringLiteral("Search"), panel);
  find->setObjectName(QStringLiteral("btnSearch"));
  results_ = new QListWidget(panel);
  results_->setObjectName(QStringLiteral("lstSearch"));
  // The row layout gets its parent when it is added to the panel's layout below.
  auto* row = new QHBoxLayout;
  row->addWidget(searchEdit_, 1);
  row->addWidget(find);
  auto* layout = new QVBoxLayout(panel);
  layout->addLayout(row);
  layout->addWidget(results_, 1);
  connect(find, &QPushButton::clicked, this, &THelpViewer::Search);
  connect(searchEdit_, &QLineEdit::returnPressed, this, &THelpViewer::Search);
  connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The empty-page check keeps the "No page holds these words." row from opening anything.
    if (const QString page = item->data(kPageRole).toString(); !page.isEmpty()) ShowPage(page);
  });
  return panel;
}

void THelpViewer::Search() {
  // The list is rebuilt on each search; the first hit is made current but not opened.
  results_->clear();
  const std::vector<HelpSearchHit> hits = HelpSearchPages(guide_.Pages(), searchEdit_->text());
  for (const HelpSearchHit& hit : hits) AddPageItem(results_, hit.title, hit.page);
  if (hits.empty())
    AddPageItem(results_, QStringLiteral("No page holds these words."), QString())->setFlags(Qt::NoItemFlags);
  else
    results_->setCurrentRow(0);
}

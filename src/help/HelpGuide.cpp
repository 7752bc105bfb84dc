/*
 * Holds the guide's parsed pages and answers lookups on them. The constructor parses each page
 * once, and Page and PageFor then search that list in name order. Html and UnansweredHtml turn a
 * missing page or an unanswered request into a small generated page that links back to the
 * contents page.
 */
#include "help/HelpGuide.h"

#include <QDir>
#include <QFile>

namespace {
// Both strings are HTML-escaped, so a page name or topic taken from a request shows as text and
// not as markup.
QString HelpGuideMessage(const QString& heading, const QString& text) {
  return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1><p>%2</p>"
                        "<p><a href=\"%3\">Contents of the guide</a></p></body></html>")
      .arg(heading.toHtmlEscaped(), text.toHtmlEscaped(), HelpGuide::ContentsPage());
}
} // namespace

HelpGuide::HelpGuide(const QString& folder) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    // A file that cannot be opened is skipped without notice.
    if (!file.open(QIODevice::ReadOnly)) continue;
    pages_.push_back(HelpPage::Parse(name, QString::fromUtf8(file.readAll())));
  }
}

const HelpGuide& HelpGuide::Shipped() {
  // Built once, on the first call, from the program's Qt resources; every later call shares it.
  static const HelpGuide guide(QStringLiteral(":/help"));
  return guide;
}

QString HelpGuide::ContentsPage() { return QStringLiteral("contents.html"); }

const HelpPage* HelpGuide::Page(const QString& name) const {
  for (const HelpPage& page : pages_)
    if (page.name == name) return &page;
  return nullptr;
}

QString HelpGuide::PageFor(const HelpRequest& request) const {
  // Pages are tried in name order, so when two pages claim the same context or topic, the first by
  // name wins.
  for (const HelpPage& page : pages_) {
    if (request.context != 0 ? page.contexts.contains(request.context)
                             : page.topics.contains(request.topic, Qt::CaseInsensitive))
      return page.name;
  }
  // An empty request falls back to the contents page only when the guide has that page; otherwise
  // the result is empty.
  if (request.context == 0 && request.topic.isEmpty() && Page(ContentsPage())) return ContentsPage();
  return QString();
}

QString HelpGuide::Html(const QString& name) const {
  if (const HelpPage* page = Page(name)) return page->html;
  return HelpGuideMessage(QStringLiteral("Page not found"),
                          QStringLiteral("The guide has no page \"%1\".").arg(name));
}

QString HelpGuide::UnansweredHtml(const HelpRequest& request) const {
  const QString asked = request.context != 0 ? QStringLiteral("help context %1").arg(request.context)
                                             : QStringLiteral("the topic \"%1\"").arg(request.topic);
  return HelpGuideMessage(QStringLiteral("No help for this window"),
                          QStringLiteral("The guide has no page for %1.").arg(asked));
}

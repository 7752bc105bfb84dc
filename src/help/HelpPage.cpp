/*
 * Parses a guide page with regular expressions, not an HTML parser. It reads the title, the
 * topics, contexts and keywords meta tags, every href, and the ids and names after the head, plus
 * a plain text from PlainText for the search. Attribute values must sit in double quotes, and a
 * meta tag is found only when name comes before content.
 */
#include "help/HelpPage.h"

#include <QRegularExpression>

namespace {
// The first meta tag with that name, in any case, wins; a page without one gives an empty string.
QString HelpPageMeta(const QString& html, const QString& metaName) {
  static const QRegularExpression meta(QStringLiteral(R"re(<meta\s+name="([^"]*)"\s+content="([^"]*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (auto it = meta.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(1).compare(metaName, Qt::CaseInsensitive) == 0) return match.captured(2);
  }
  return QString();
}

// Splits at semicolons and trims each part, dropping empty ones, so "a; ;b" gives "a" and "b".
QStringList HelpPageList(const QString& value) {
  QStringList items;
  for (const QString& item : value.split(QLatin1Char(';'))) {
    const QString trimmed = item.trimmed();
    if (!trimmed.isEmpty()) items << trimmed;
  }
  return items;
}

QStringList HelpPageCaptures(const QString& html, const QRegularExpression& pattern) {
  QStringList found;
  for (auto it = pattern.globalMatch(html); it.hasNext();) found << it.next().captured(1);
  return found;
}
} // namespace

QString HelpPage::PlainText(const QString& html) {
  static const QRegularExpression head(QStringLiteral("<head>.*</head>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QString text = html;
  // The head goes first so its title and meta text stay out of the text. Each tag becomes a blank
  // rather than nothing, so "a<br>b" stays two words.
  text.remove(head).replace(tag, QStringLiteral(" "));
  // &amp; is decoded last; done first, "&amp;lt;" would become "<" instead of "&lt;".
  text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
      .replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&quot;"), QLatin1String("\""))
      .replace(QLatin1String("&rarr;"), QString(QChar(0x2192)))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text.replace(space, QStringLiteral(" ")).trimmed();
}

HelpPage HelpPage::Parse(const QString& name, const QString& html) {
  static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption |
                                            QRegularExpression::InvertedGreedinessOption);
  static const QRegularExpression href(QStringLiteral(R"re(\bhref="([^"]*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression anchor(QStringLiteral(R"re(\b(?:id|name)="([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
  HelpPage page;
  page.name = name;
  page.html = html;
  // Inverted greediness ends the title at the first </title>; a page without a title gets an empty
  // one.
  page.title = PlainText(title.match(html).captured(1));
  page.topics = HelpPageList(HelpPageMeta(html, QStringLiteral("topics")));
  for (const QString& number : HelpPageList(HelpPageMeta(html, QStringLiteral("contexts")))) {
    bool ok = false;
    // Numbers that do not parse as an int are dropped, so "48; x" gives just 48.
    const int context = number.toInt(&ok);
    if (ok) page.contexts << context;
  }
  page.keywords = HelpPageList(HelpPageMeta(html, QStringLiteral("keywords")));
  page.links = HelpPageCaptures(html, href);
  // Anchors are taken only after </head>, so a meta tag's name="..." is not counted as one; a page
  // without a </head> is searched whole.
  const qsizetype headEnd = html.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
  page.anchors = HelpPageCaptures(headEnd < 0 ? html : html.mid(headEnd), anchor);
  // PlainText removes the head, and the title with it, so the title is put back at the front.
  page.text = page.title + QLatin1Char(' ') + PlainText(html);
  return page;
}

#pragma once
// One page of the user guide, read from its HTML: the title, what the page answers (topic
// keywords and context numbers), its index keywords, its links and anchors, and its text for
// the search.
#include <QList>
#include <QString>
#include <QStringList>

struct HelpPage {
  QString name; // the file name, "machines.html"
  QString html;
  QString title;
  QStringList topics;   // <meta name="topics" content="a; b">
  QList<int> contexts;  // <meta name="contexts" content="48">
  QStringList keywords; // <meta name="keywords" content="a; b">
  QStringList links;    // every href, as written
  QStringList anchors;  // every id="..." and name="..."
  QString text;         // the title and the body's words, without markup

  static HelpPage Parse(const QString& name, const QString& html);
  // The text a reader sees of a piece of HTML: markup removed, the entities the guide writes
  // decoded, runs of white space made one blank.
  static QString PlainText(const QString& html);
};

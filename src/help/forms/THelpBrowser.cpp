/*
 * Serves every HTML load, link targets included, from the guide by the URL's last path part, so
 * the scheme and folders are ignored. Other resource types load as QTextBrowser loads them.
 */
#include "help/forms/THelpBrowser.h"

#include "help/HelpGuide.h"

#include <QTextDocument>

THelpBrowser::THelpBrowser(const HelpGuide& guide, QWidget* parent) : QTextBrowser(parent), guide_(guide) {
  setObjectName(QStringLiteral("HelpBrowser"));
  setOpenLinks(true);
  setOpenExternalLinks(false);
}

QString THelpBrowser::PageName() const { return source().path().section(QLatin1Char('/'), -1); }

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::HtmlResource) return QTextBrowser::loadResource(type, name);
  return guide_.Html(name.path().section(QLatin1Char('/'), -1));
}

#pragma once
// The page area of the help window: shows the guide's pages and follows their links; a link to
// a page the guide lacks shows a page that says so.
#include <QTextBrowser>

class HelpGuide;

class THelpBrowser : public QTextBrowser {
  Q_OBJECT
public:
  THelpBrowser(const HelpGuide& guide, QWidget* parent);
  // The page shown: its file name, without an anchor.
  QString PageName() const;

protected:
  QVariant loadResource(int type, const QUrl& name) override;

private:
  const HelpGuide& guide_;
};

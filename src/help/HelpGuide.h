#pragma once
// The user guide: its pages, and which page answers a window's request for help. The program
// ships the guide inside itself (Shipped()); tests may read a guide from a folder of pages.
#include "help/HelpPage.h"
#include "platform/sys/HelpRequest.h"

#include <vector>

class HelpGuide {
public:
  // Reads every .html page of the folder, in the order of their names.
  explicit HelpGuide(const QString& folder);
  // The guide compiled into the program.
  static const HelpGuide& Shipped();
  // The page that lists the guide's contents, and answers an empty topic.
  static QString ContentsPage();

  const std::vector<HelpPage>& Pages() const { return pages_; }
  const HelpPage* Page(const QString& name) const;
  // The name of the page that answers the request: by its context number when it has one,
  // else by its topic keyword (in any letter case). Empty when no page answers.
  QString PageFor(const HelpRequest& request) const;
  // The page's HTML, or a page that says the guide has no such page.
  QString Html(const QString& name) const;
  // A page that says no page of the guide answers the request.
  QString UnansweredHtml(const HelpRequest& request) const;

private:
  std::vector<HelpPage> pages_;
};

#pragma once
// A window asks for the user guide by a topic keyword or a context number; the help window,
// registered by the program, shows the page of the guide that answers it.
#include <QString>

struct HelpRequest {
  static constexpr const char* kForm = "THelpViewer";
  QString topic;   // a topic keyword; empty asks for the guide's contents
  int context = 0; // a context number; when not 0 it is asked instead of the topic
};

// Shorthands that build the request and show it.
void ShowHelpTopic(const QString& topic);
void ShowHelpContext(int context);

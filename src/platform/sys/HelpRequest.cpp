/*
 * Each shorthand hands a request to the form registry: a topic with context 0, or a context with
 * an empty topic.
 */
#include "platform/sys/HelpRequest.h"

#include "platform/sys/FormRegistry.h"

void ShowHelpTopic(const QString& topic) {
  HelpRequest request{topic, 0};
  FormRegistry::Show(request);
}

void ShowHelpContext(int context) {
  HelpRequest request{QString(), context};
  FormRegistry::Show(request);
}

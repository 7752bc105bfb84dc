// tillbridge-query: asks the running program for its stored data (see QueryClientOptions.h).
#include "QueryClientOptions.h"
#include "QueryClientRun.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString error;
  // The arguments are decoded before anything else, so even "--help" followed by an argument that
  // is not UTF-8 ends in status 2.
  const std::optional<QStringList> given = QueryClientOptions::Arguments(argc, argv, error);
  if (!given) {
    std::fprintf(stderr, "tillbridge-query: %s\n%s", qPrintable(error), kQueryClientUsage);
    return 2;
  }
  const QStringList& arguments = *given;
  // Help is recognised only as the first argument; anywhere else it goes to Parse as a field.
  if (!arguments.isEmpty() && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h"))) {
    std::fputs(kQueryClientUsage, stdout);
    return 0;
  }
  const std::optional<QueryClientOptions> options = QueryClientOptions::Parse(arguments, error);
  if (!options) {
    std::fprintf(stderr, "tillbridge-query: %s\n%s", qPrintable(error), kQueryClientUsage);
    return 2;
  }
  // From here the exit status is RunQueryClient's: 0 answered, 1 refused, 3 no server, no answer
  // or no answer file.
  return RunQueryClient(*options, stdout, stderr);
}

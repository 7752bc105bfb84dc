#pragma once
// For the tests that start a program under a locale: the environment with LANG naming it
// and nothing that would win over LANG (LC_ALL, the other LC_ variables, LANGUAGE).
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment UnderLang(QProcessEnvironment env, const char* lang) {
  for (const QString& name : env.keys())
    if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE")) env.remove(name);
  env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
  return env;
}

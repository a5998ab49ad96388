/*
 * Parses the options and runs the app, unless parsing already yields an exit code; zero counts as
 * one too.
 */
#include "app/app.h"

int main(int argc, char** argv) {
  lip::AppOptions options;
  if (auto code = lip::ParseOptions(argc, argv, options)) return *code;
  return lip::RunApp(options);
}

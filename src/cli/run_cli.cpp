#include "cli/run_cli.h"

#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "cli/batch_line.h"
#include "cli/command_line.h"

namespace armorchance::cli {
namespace {

// Output is gathered and written in blocks; a batch also writes whatever it
// has whenever its input has nothing more waiting, so that a program feeding
// it one line at a time gets each answer without waiting for the end.
constexpr std::size_t kFlushSize = 1 << 16;

void Flush(std::ostream& out, std::string& buffer) {
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
}

int Finish(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (!out) {
    err << kProgramName << ": cannot write the output\n";
    return kExitLineFailed;
  }
  return status;
}

void RunOnce(const CliRequest& request, std::string& buffer) {
  CalcState state;
  state.Deflection = request.deflection;
  const std::string text = Calculate(state, request.inputs);
  const CalculationView calc{request.inputs, state, text};
  if (request.format == OutputFormat::Csv) AppendCsvHeader(buffer, /*batch=*/false);
  switch (request.format) {
    case OutputFormat::Text:
      if (request.breakdown) {
        AppendBreakdown(buffer, calc);
      } else {
        AppendResultText(buffer, calc);
      }
      break;
    case OutputFormat::Csv: AppendCsvRow(buffer, calc, /*batch=*/false); break;
    case OutputFormat::Json: AppendJsonResult(buffer, calc); break;
  }
}

void RunSweep(const CliRequest& request, std::ostream& out, std::string& buffer) {
  // One window, its penetration box retyped for each value.
  CalcState state;
  state.Deflection = request.deflection;
  CalculateInputs inputs = request.inputs;
  if (request.format == OutputFormat::Csv) AppendCsvHeader(buffer, /*batch=*/false);
  for (long long p = request.sweep->from; p <= request.sweep->to; ++p) {
    inputs.penetrationText = std::to_string(p);
    const std::string text = Calculate(state, inputs);
    const CalculationView calc{inputs, state, text};
    switch (request.format) {
      case OutputFormat::Text: AppendSweepLine(buffer, calc); break;
      case OutputFormat::Csv: AppendCsvRow(buffer, calc, /*batch=*/false); break;
      case OutputFormat::Json: AppendJsonResult(buffer, calc); break;
    }
    if (buffer.size() >= kFlushSize) Flush(out, buffer);
  }
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, OutputFormat format) {
  CalcState state;
  std::string buffer;
  std::string line;
  std::uint64_t lineNumber = 0;
  bool failed = false;
  if (format == OutputFormat::Csv) AppendCsvHeader(buffer, /*batch=*/true);
  while (true) {
    if (!buffer.empty() && in.rdbuf()->in_avail() <= 0) Flush(out, buffer);
    if (!std::getline(in, line)) break;
    ++lineNumber;
    const std::string error = AppendBatchLine(state, line, lineNumber, format, buffer);
    if (!error.empty()) {
      failed = true;
      err << kProgramName << ": line " << lineNumber << ": " << error << '\n';
    }
    if (buffer.size() >= kFlushSize) Flush(out, buffer);
  }
  Flush(out, buffer);
  return Finish(out, err, failed ? kExitLineFailed : 0);
}

int RunCli(int argc, const char* const argv[], std::istream& in, std::ostream& out,
           std::ostream& err) {
  std::variant<CliRequest, CliExit> parsed = ParseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<CliExit>(&parsed)) {
    out << exit->out;
    err << exit->err;
    return Finish(out, err, exit->status);
  }
  const CliRequest& request = std::get<CliRequest>(parsed);
  if (request.batch) return RunBatch(in, out, err, request.format);

  std::string buffer;
  if (request.sweep) {
    RunSweep(request, out, buffer);
  } else {
    RunOnce(request, buffer);
  }
  Flush(out, buffer);
  return Finish(out, err, 0);
}

}  // namespace armorchance::cli

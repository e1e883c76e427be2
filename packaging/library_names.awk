# The names of the vehicles (want=vehicles) or loadouts (want=loadouts) of a
# library, one a line, for the completions: a library is an array of
# vehicles, an object of "vehicles" and "loadouts", or one vehicle. The file
# is only read, a line at a time, as JSON holds no line break in a text. The
# completions hold this program in single quotes, so it holds none.
{
  line = $0
  while (match(line, /"([^"\\]|\\.)*"|[][{}:,]/)) {
    token = substr(line, RSTART, RLENGTH)
    line = substr(line, RSTART + RLENGTH)
    if (token == "{" || token == "[") {
      type[++depth] = token
      key[depth] = ""
      expect_key[depth] = (token == "{")
    } else if (token == "}" || token == "]") {
      depth--
    } else if (token == ",") {
      expect_key[depth] = (type[depth] == "{")
    } else if (token == ":") {
      expect_key[depth] = 0
    } else if (expect_key[depth]) {
      key[depth] = substr(token, 2, length(token) - 2)
    } else if (key[depth] == "name" && type[depth] == "{") {
      kind = ""
      if (depth == 1) kind = "vehicles"
      else if (depth == 2 && type[1] == "[") kind = "vehicles"
      else if (depth == 3 && type[1] == "{" && type[2] == "[") kind = key[1]
      if (kind == want) print text(substr(token, 2, length(token) - 2))
    }
  }
}

# The escapes of a JSON text undone, but for \u, which stays as written.
function text(s, out, at, c) {
  out = ""
  while ((at = index(s, "\\")) > 0) {
    out = out substr(s, 1, at - 1)
    c = substr(s, at + 1, 1)
    if (c == "n") c = "\n"
    else if (c == "t") c = "\t"
    else if (c == "u") c = "\\u"
    out = out c
    s = substr(s, at + 2)
  }
  return out s
}

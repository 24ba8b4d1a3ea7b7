// A small interpreter for terminfo's stack language of parameterised strings.
#include "console/ansi/parameter_string.hpp"

#include <array>
#include <cstdio>
#include <vector>

namespace oq::console::ansi {
namespace {

// terminfo's stack holds numbers and strings; only numbers reach us (the parameters are ints), so
// a popped string counts as 0, as in ncurses.
class Stack {
  public:
    void push(int value) { values_.push_back(value); }
    // An empty stack gives 0, so a template that pops too much still expands.
    int pop() {
        if (values_.empty()) return 0;
        const int value = values_.back();
        values_.pop_back();
        return value;
    }

  private:
    std::vector<int> values_;
};

// Wrapping arithmetic on int without undefined behaviour.
int wrap(long long value) {
    // Keeps the low bits: 2147483647 + 1 becomes -2147483648.
    return static_cast<int>(static_cast<unsigned>(static_cast<unsigned long long>(value)));
}

// `a` is the operand pushed first, `b` the one on top of the stack.
int apply(char op, int a, int b) {
    switch (op) {
        case '+':
            return wrap(static_cast<long long>(a) + b);
        case '-':
            return wrap(static_cast<long long>(a) - b);
        case '*':
            return wrap(static_cast<long long>(a) * b);
        case '/':
            // A zero divisor gives 0 instead of a trap. Dividing as long long also lets the lowest
            // int be divided by -1, which would overflow an int.
            return b == 0 ? 0 : wrap(static_cast<long long>(a) / b);
        case 'm':
            return b == 0 ? 0 : wrap(static_cast<long long>(a) % b);
        case '&':
            return a & b;
        case '|':
            return a | b;
        case '^':
            return a ^ b;
        case '=':
            return a == b;
        case '>':
            return a > b;
        case '<':
            return a < b;
        case 'A':
            return a && b;
        case 'O':
            return a || b;
        default:
            return 0;
    }
}

// Keep this in step with the cases of apply(): an operator missing here is taken for a format, one
// missing there yields 0.
constexpr std::string_view kBinaryOperators = "+-*/m&|^=><AO";

// Skips to the %e or %; that ends the branch at the current nesting level; returns the index
// after it and which one it was ('e', ';' or 0 at the end of the template).
std::size_t skip_branch(std::string_view t, std::size_t i, bool stop_at_else, char& found) {
    // Counts the %? opened inside the skipped text, so that their %e and %; are not taken for the
    // end of this branch.
    int depth = 0;
    while (i < t.size()) {
        if (t[i] != '%' || i + 1 >= t.size()) {
            ++i;
            continue;
        }
        const char c = t[i + 1];
        // Steps over both characters, so the second % of %% cannot start another code.
        i += 2;
        if (c == '?') {
            ++depth;
        } else if (c == ';') {
            if (depth == 0) {
                found = ';';
                return i;
            }
            --depth;
        } else if (c == 'e' && depth == 0 && stop_at_else) {
            found = 'e';
            return i;
        }
    }
    found = 0;
    return i;
}

// Formats one number or character for %[flags][width][.precision](d|o|x|X|s|c).
std::string format_value(std::string_view spec, char conversion, int value) {
    // Built directly, since a zero byte from snprintf would read as the end of the text.
    if (conversion == 'c') return std::string(1, static_cast<char>(value));
    std::string fmt = "%";
    fmt.append(spec);
    // The argument is an int, which %s would take for a pointer.
    fmt.push_back(conversion == 's' ? 'd' : conversion);
    std::array<char, 64> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), fmt.c_str(), value);
    if (n <= 0) return {};
    // snprintf returns the length it wanted, which can exceed the buffer: the copy stops at 63
    // characters.
    return std::string(buffer.data(), std::min<std::size_t>(n, buffer.size() - 1));
}

}  // namespace

// Runs the template once from left to right, copying text and letting each % code work on the
// stack. With 4 and 9, ESC [ %i%p1%d;%p2%d H gives ESC [ 5;10 H. Parameters 3 to 9 read as 0.
std::string expand_parameters(std::string_view t, int p1, int p2) {
    std::array<int, 9> params{p1, p2};
    // Both sets start at zero in each call, and nothing stored in them outlasts it.
    std::array<int, 26> dynamic{}, fixed{};  // %Pa..%Pz and %PA..%PZ
    Stack stack;
    std::string out;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '%') {
            out.push_back(t[i++]);
            continue;
        }
        if (++i >= t.size()) break;
        const char c = t[i++];
        switch (c) {
            case '%':
                out.push_back('%');
                break;
            case 'i':
                // Changes the parameters themselves, so only a %p1 or %p2 that comes later sees
                // the raised value.
                ++params[0], ++params[1];
                break;
            case 'p':
                if (i < t.size() && t[i] >= '1' && t[i] <= '9') stack.push(params[t[i] - '1']);
                ++i;
                break;
            case 'P':
            case 'g':
                if (i < t.size()) {
                    const char v = t[i++];
                    int* slot = v >= 'a' && v <= 'z'   ? &dynamic[v - 'a']
                                : v >= 'A' && v <= 'Z' ? &fixed[v - 'A']
                                                       : nullptr;
                    // An unknown name is consumed, but the stack stays as it was.
                    if (slot == nullptr) break;
                    if (c == 'P') {
                        *slot = stack.pop();
                    } else {
                        stack.push(*slot);
                    }
                }
                break;
            case '\'':
                // The cast keeps bytes above 127 from being pushed as negative numbers.
                if (i < t.size()) stack.push(static_cast<unsigned char>(t[i]));
                i += 2;  // the character and its closing quote
                break;
            case '{': {
                int value = 0;
                while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                    value = wrap(static_cast<long long>(value) * 10 + (t[i++] - '0'));
                }
                if (i < t.size() && t[i] == '}') ++i;
                stack.push(value);
                break;
            }
            case 'l':
                stack.push(0);
                break;  // the length of a string; we have none
            case '!':
                stack.push(!stack.pop());
                break;
            case '~':
                stack.push(~stack.pop());
                break;
            case '?':
                // Nothing to do when running; only skip_branch() needs to count these.
                break;
            case 't': {
                // When true, the text after %t simply runs on. For %?%p1%{8}%<%t3%p1%d%e, 3 prints
                // 33, while 12 jumps past the %e, where a further condition may meet its own %t.
                if (stack.pop() != 0) break;
                char found = 0;
                i = skip_branch(t, i, true, found);  // to the %e's branch, or past the %;
                break;
            }
            case 'e': {
                char found = 0;
                // Reaching %e here means the branch before it ran, so any further %e of the same
                // conditional is passed over too.
                i = skip_branch(t, i, false, found);  // a taken branch ends at its %;
                break;
            }
            case ';':
                break;
            default: {
                if (kBinaryOperators.find(c) != std::string_view::npos) {
                    // The top is the right operand: %p1%{8}%- with 10 pops 8, then 10, and pushes
                    // 2.
                    const int b = stack.pop();
                    const int a = stack.pop();
                    stack.push(apply(c, a, b));
                    break;
                }
                // %[[:]flags][width[.precision]][doxXsc]
                std::size_t start = i - 1;
                // The colon lets a format begin with - or +, which would otherwise have run as
                // operators above.
                if (t[start] == ':') ++start;
                std::size_t end = start;
                while (end < t.size() &&
                       std::string_view("-+# 0123456789.").find(t[end]) != std::string_view::npos) {
                    ++end;
                }
                if (end < t.size() &&
                    std::string_view("doxXsc").find(t[end]) != std::string_view::npos) {
                    out += format_value(t.substr(start, end - start), t[end], stack.pop());
                    // `i` moves only when a conversion was found; otherwise just the % and the
                    // character after it are dropped. %02x has the spec 02 and prints 10 as 0a.
                    i = end + 1;
                }
                break;
            }
        }
    }
    return out;
}

}  // namespace oq::console::ansi

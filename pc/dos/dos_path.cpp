#include "pc/dos/dos_path.h"

#include <cstring>

namespace pc {

namespace {

bool name_char(unsigned char c, bool wildcards) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    if (wildcards && (c == '?' || c == '*')) return true;
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

}  // namespace

std::string to_upper_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string_view device_base(std::string_view dos_name) { return dos_name.substr(0, dos_name.find('.')); }

bool is_device_name(std::string_view base) { return base == "CON" || base == "NUL"; }

std::string DosPath::text() const {
    std::string out{drive, ':', '\\'};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += parts[i];
    }
    return out;
}

std::optional<std::string> dos_name(std::string_view name, bool wildcards) {
    std::string upper = to_upper_ascii(name);
    size_t dot = upper.find('.');
    std::string base = upper.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : upper.substr(dot + 1);
    if (base.empty() || ext.find('.') != std::string::npos) return std::nullopt;
    for (unsigned char c : base + ext)
        if (!name_char(c, wildcards)) return std::nullopt;
    // DOS cuts long names to 8.3 rather than refusing them.
    if (base.size() > 8) base.resize(8);
    if (ext.size() > 3) ext.resize(3);
    return ext.empty() ? base : base + "." + ext;
}

bool is_dos_visible(std::string_view host_name) {
    auto n = dos_name(host_name);
    return n && *n == to_upper_ascii(host_name);
}

DosResult<DosPath> parse_dos_path(std::string_view text, const CurrentDirectories& cwd, bool wildcards) {
    using R = DosResult<DosPath>;
    if (text.empty() || text.size() > kMaxDosPath) return R::fail(dos_error::kPathNotFound);
    DosPath path;
    path.drive = cwd.drive;
    if (text.size() >= 2 && text[1] == ':') {
        char d = to_upper_ascii(text.substr(0, 1))[0];
        if (d < 'A' || d > 'Z') return R::fail(dos_error::kPathNotFound);
        path.drive = d;
        text.remove_prefix(2);
    }
    auto is_sep = [](char c) { return c == '\\' || c == '/'; };
    if (text.empty() || !is_sep(text.front())) path.parts = cwd.of(path.drive);
    // Split into names; a separator at the start makes the path absolute, one at the end is dropped.
    std::vector<std::string_view> names;
    size_t start = 0;
    if (!text.empty() && is_sep(text.front())) start = 1;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !is_sep(text[end])) ++end;
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        std::string_view n = names[i];
        bool last = i + 1 == names.size();
        if (n.empty()) return R::fail(dos_error::kPathNotFound);  // two separators in a row
        if (n == ".") continue;
        if (n == "..") {
            if (path.parts.empty()) return R::fail(dos_error::kPathNotFound);  // above the root
            path.parts.pop_back();
            continue;
        }
        // "CON:" and "NUL:" name the devices, as without the colon.
        if (last && n.size() > 1 && n.back() == ':' && is_device_name(to_upper_ascii(n.substr(0, n.size() - 1))))
            n.remove_suffix(1);
        auto name = dos_name(n, wildcards && last);
        if (!name) return R::fail(dos_error::kPathNotFound);
        path.parts.push_back(*name);
    }
    return R::of(std::move(path));
}

}  // namespace pc

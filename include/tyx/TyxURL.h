// A URL split into its components once, at construction.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include <tyx/TyxStrList.h>
#include <tyx/TyxURI.h>

namespace tyx {

/// A URI read as scheme://username:password@host:port/path?query#fragment.
/// The text is parsed once, when it is given; each component is kept as a
/// position and a length in bytes of the text's UTF-8 form, and cut out when
/// asked for. Parsing never fails: what is not there is absent.
///
/// The rules, in order: bytes up to 32 are passed over at both ends. The
/// first ":" ends the scheme; without one there is none. All "/" and "\"
/// that follow are skipped. The authority runs to the first of "#", "/",
/// ";", "?", "\" or the end. In it, the last "@" ends the user part, whose
/// first ":" divides username from password. In the host part a leading
/// "[...]" protects its colons; the last ":" after it divides host from
/// port. The port counts only when it is at most five digits after any
/// leading zeros and at most 65535. Behind the authority, the first "#"
/// starts the fragment and the first "?" before it the query; the rest is
/// the path, absent when empty.
class TYX_EXPORT TyxURL : public TyxURI {
public:
    TyxURL() = default;
    TyxURL(const TyxString &text) : TyxURI(text) { parse(); }
    TyxURL(const TyxURL &) = default;
    TyxURL &operator=(const TyxURL &) = default;
    TyxURL &operator=(const TyxString &text);
    ~TyxURL() override;

    /// "TyxURL".
    TyxString className() const override;

    /// Empties the text and makes every component absent.
    void clear();
    /// The number of characters of the text.
    size_t length() const { return m_text.size(); }

    /// The components; empty text when absent.
    TyxString scheme() const { return component(Scheme); }
    TyxString username() const { return component(Username); }
    TyxString password() const { return component(Password); }
    TyxString host() const { return component(Host); }
    TyxString port() const { return component(Port); }
    TyxString path() const { return component(Path); }
    TyxString query() const { return component(Query); }
    TyxString fragment() const { return component(Fragment); }

    /// Whether the component is present; a present component may be empty
    /// ("x://h:80/p?" has an empty query).
    bool hasScheme() const { return m_parts[Scheme].length >= 0; }
    bool hasUsername() const { return m_parts[Username].length >= 0; }
    bool hasPassword() const { return m_parts[Password].length >= 0; }
    bool hasHost() const { return m_parts[Host].length >= 0; }
    bool hasPort() const { return m_parts[Port].length >= 0; }
    bool hasPath() const { return m_parts[Path].length >= 0; }
    bool hasQuery() const { return m_parts[Query].length >= 0; }
    bool hasFragment() const { return m_parts[Fragment].length >= 0; }

    /// The file name in the path: it ends at the path's last ";" (one in the
    /// first place does not count) and starts behind the last "/" or "\"
    /// before that. Empty without a path.
    TyxString filename() const;
    /// The segments of the path behind its first character, cut at "/" only,
    /// without empty segments; a backslash stays inside its segment. The
    /// path's begin and length, counted in bytes of the UTF-8 form, are
    /// applied to the text itself: non-ASCII text before the path shifts the
    /// cut (for "http://ü/a/b" the segments are "b"), and the cut stays
    /// inside the text.
    TyxStrList parsedPath() const;

private:
    enum Part { Scheme, Username, Password, Host, Port, Path, Query, Fragment, PartCount };

    /// A byte range of the UTF-8 text; absent when length is -1.
    struct Range {
        int32_t begin = 0;
        int32_t length = -1;
    };

    void parse();
    TyxString component(Part part) const;

    std::array<Range, PartCount> m_parts{};
};

/// Reads as for TyxURI and parses the text.
TYX_EXPORT std::wistream &operator>>(std::wistream &is, TyxURL &url);
TYX_EXPORT std::istream &operator>>(std::istream &is, TyxURL &url);

} // namespace tyx

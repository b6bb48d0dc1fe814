// Parsing JSON text into the program's Json type, linear in the text's size and within caps.
//
// nlohmann's own document builder looks every new key up in the object built so far; Json's
// objects keep their member order in a plain vector, so that lookup is linear and a large
// object takes quadratic time. This builder appends members to a vector directly and finds
// duplicate keys through a hash index that lives only while its object is being parsed.
//
// The members of an open object, and the elements of an open array, are gathered in a vector
// kept for its depth and moved into the value when it closes, in one allocation of the right
// size. An object's own members have constant keys, so each time its vector grew every member (a
// whole level of rounds, say) would be copied; and a vector that serves every container of its
// depth in turn grows a few times a document, not a few times a container.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/json.h"

namespace platform {

namespace {

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0)
    return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

// The members of one object by key, while it is parsed: an open-addressing table of member
// positions that compares against the keys in the members themselves, so no key is copied.
using Members = std::vector<std::pair<std::string, Json>>;

class KeyIndex {
 public:
  // The position of `key` among the members; nothing when it is not there.
  std::optional<std::size_t> find(const Members& members, std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t at = hash(key) & mask(); slots_[at] != kEmpty; at = (at + 1) & mask()) {
      if (members[slots_[at]].first == key) return slots_[at];
    }
    return std::nullopt;
  }

  // Records the member at `position` (its key not yet recorded); grows at half full.
  void add(const Members& members, std::size_t position) {
    if (2 * (count_ + 1) > slots_.size()) {
      slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), kEmpty);
      count_ = 0;
      for (std::size_t i = 0; i < position; ++i) insert(members, i);
    }
    insert(members, position);
  }

 private:
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  std::size_t mask() const { return slots_.size() - 1; }
  void insert(const Members& members, std::size_t position) {
    std::size_t at = hash(members[position].first) & mask();
    while (slots_[at] != kEmpty) at = (at + 1) & mask();
    slots_[at] = position;
    ++count_;
  }

  std::vector<std::size_t> slots_;  // a power of two in size
  std::size_t count_ = 0;
};

// Characters of the text, read through a cursor shared with the builder; the end is fixed.
class TrackedInput {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  explicit TrackedInput(const char** cursor) : cursor_(cursor) {}
  explicit TrackedInput(const char* end) : end_(end) {}

  reference operator*() const { return *at(); }
  TrackedInput& operator++() {
    ++*cursor_;
    return *this;
  }
  TrackedInput operator++(int) {
    TrackedInput before(*cursor_);
    ++*cursor_;
    return before;
  }
  bool operator==(const TrackedInput& other) const { return at() == other.at(); }
  bool operator!=(const TrackedInput& other) const { return at() != other.at(); }

 private:
  const char* at() const { return cursor_ != nullptr ? *cursor_ : end_; }
  const char** cursor_ = nullptr;
  const char* end_ = nullptr;
};

class LinearBuilder : public nlohmann::json_sax<Json> {
 public:
  LinearBuilder(Json& root, const JsonLimits& limits, JsonProblem& problem)
      : root_(root), limits_(limits), problem_(problem) {}

  // Members of a top-level object go to `sink` as they close; `cursor` is where the text is read.
  void handMembersTo(const JsonMemberSink& sink, const char* const& cursor) {
    sink_ = &sink;
    cursor_ = &cursor;
  }

  bool null() override { return place(nullptr); }
  bool boolean(bool value) override { return place(value); }
  bool number_integer(number_integer_t value) override { return place(value); }
  bool number_unsigned(number_unsigned_t value) override { return place(value); }
  bool number_float(number_float_t value, const string_t&) override { return place(value); }
  bool string(string_t& value) override { return place(std::move(value)); }
  bool binary(binary_t& value) override { return place(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    Open& object = open_.back();
    Members& members = members_[open_.size() - 1];
    // Small objects (most of them) are searched directly; larger ones get an index.
    constexpr std::size_t kIndexFrom = 16;
    std::optional<std::size_t> found;
    if (members.size() > kIndexFrom) {
      found = object.index.find(members, name);
    } else {
      for (std::size_t i = 0; i < members.size() && !found; ++i) {
        if (members[i].first == name) found = i;
      }
    }
    if (found) {
      slot_ = &members[*found].second;
      *slot_ = nullptr;
      if (open_.size() == 1) member_ = *found;
      return true;
    }
    if (members.size() >= limits_.maxMembers) {
      return refuse("has an object of more than " + std::to_string(limits_.maxMembers) +
                    " members (the cap)");
    }
    members.emplace_back(std::move(name), nullptr);
    if (members.size() > kIndexFrom) object.index.add(members, members.size() - 1);
    slot_ = &members.back().second;
    if (open_.size() == 1) member_ = members.size() - 1;
    return true;
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    if (problem_.what.empty()) problem_.what = error.what();
    return false;
  }

 private:
  struct Open {
    Json* value;
    KeyIndex index;  // objects of many members only
  };

  bool count() {
    if (++values_ > limits_.maxValues) {
      return refuse("holds more than " + std::to_string(limits_.maxValues) + " values (the cap)");
    }
    return true;
  }

  // Where the next value goes: the root, the end of the open array, or the member just named.
  Json* target() {
    if (open_.empty()) return &root_;
    if (open_.back().value->is_array()) return &elements_[open_.size() - 1].emplace_back();
    return slot_;
  }

  bool place(Json value) {
    if (!count()) return false;
    *target() = std::move(value);
    if (inTopObject()) handOver({});
    return true;
  }

  bool open(Json container) {
    if (!count()) return false;
    if (open_.size() >= limits_.maxDepth) {
      return refuse("nests deeper than " + std::to_string(limits_.maxDepth) + " (the cap)");
    }
    Json* at = target();
    *at = std::move(container);
    if (inTopObject()) memberStart_ = *cursor_ - 1;  // the bracket just read
    open_.push_back({at, {}});
    // The gathering vectors of the new depth, empty (one of them used), their room kept.
    if (members_.size() < open_.size()) {
      members_.emplace_back();
      elements_.emplace_back();
    }
    return true;
  }

  bool close() {
    const std::size_t depth = open_.size() - 1;
    Json& closing = *open_.back().value;
    if (closing.is_object()) {
      // Json's members are the vector they are: its own emplace would search them again.
      auto& members = static_cast<Json::object_t::Container&>(closing.get_ref<Json::object_t&>());
      members.reserve(members_[depth].size());
      for (auto& [name, value] : members_[depth]) {
        members.emplace_back(std::move(name), std::move(value));
      }
      members_[depth].clear();
    } else {
      auto& gathered = elements_[depth];
      closing.get_ref<Json::array_t&>().assign(std::make_move_iterator(gathered.begin()),
                                               std::make_move_iterator(gathered.end()));
      gathered.clear();
    }
    open_.pop_back();
    if (inTopObject()) handOver(std::string_view(memberStart_, *cursor_ - memberStart_));
    return true;
  }

  // Whether a member of a top-level object handed to a sink is what is being read.
  bool inTopObject() const {
    return sink_ != nullptr && open_.size() == 1 && open_.front().value->is_object();
  }

  // The member just read goes to the sink; only its key stays.
  void handOver(std::string_view text) {
    auto& [key, value] = members_.front()[member_];
    (*sink_)(JsonMember{key, std::move(value), text});
    value = nullptr;
  }

  bool refuse(std::string why) {
    problem_.what = std::move(why);
    problem_.overLimit = true;
    return false;
  }

  Json& root_;
  const JsonLimits& limits_;
  JsonProblem& problem_;
  std::vector<Open> open_;
  // By depth: what the object or array open there holds so far.
  std::vector<Members> members_;
  std::vector<std::vector<Json>> elements_;
  Json* slot_ = nullptr;
  std::size_t values_ = 0;
  // Handing members over: where they go, where the text is read, and the member being read.
  const JsonMemberSink* sink_ = nullptr;
  const char* const* cursor_ = nullptr;
  std::size_t member_ = 0;
  const char* memberStart_ = nullptr;
};

}  // namespace

namespace {

std::optional<Json> parse(std::string_view text, const JsonMemberSink* sink,
                          const JsonLimits& limits, JsonProblem* problem) {
  JsonProblem local;
  JsonProblem& why = problem != nullptr ? *problem : local;
  why = {};
  text = skipBom(text);
  if (text.size() > limits.maxBytes) {
    why = {"is larger than " + sizeText(limits.maxBytes) + " (the cap)", true};
    return std::nullopt;
  }
  Json root;
  LinearBuilder builder(root, limits, why);
  bool parsed = false;
  if (sink == nullptr) {
    parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  } else {
    const char* cursor = text.data();
    builder.handMembersTo(*sink, cursor);
    parsed =
        Json::sax_parse(TrackedInput(&cursor), TrackedInput(text.data() + text.size()), &builder);
  }
  if (!parsed) {
    if (why.what.empty()) why.what = "not JSON";
    return std::nullopt;
  }
  return root;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, const JsonLimits& limits,
                              JsonProblem* problem) {
  return parse(text, nullptr, limits, problem);
}

std::optional<Json> parseJsonMembers(std::string_view text, const JsonMemberSink& sink,
                                     const JsonLimits& limits, JsonProblem* problem) {
  return parse(text, &sink, limits, problem);
}

}  // namespace platform

// The explorer's storage: an open-addressing table of 32-bit ids whose keys
// live elsewhere, and pools that keep each distinct string or list once, so
// that a stored state is a few numbers naming them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 64-bit mixing for the hashes below (a finaliser with good avalanche).
inline uint64_t MixHash(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}
inline uint64_t CombineHash(uint64_t seed, uint64_t value) { return MixHash(seed ^ (value + 0x9e3779b97f4a7c15ULL)); }

// Ids by hash. The table keeps 32 bits of each hash beside the id, so it can
// grow without asking for keys again and skips most wrong ids unseen.
class IdTable {
 public:
  static constexpr uint32_t kNone = 0xffffffffu;

  // The id whose key `equals(id)` says is the one looked for, or kNone.
  template <class Equals>
  uint32_t Find(uint64_t hash, Equals equals) const {
    if (m_slots.empty()) return kNone;
    const uint32_t tag = static_cast<uint32_t>(hash);
    for (size_t i = tag & m_mask;; i = (i + 1) & m_mask) {
      const Slot& s = m_slots[i];
      if (s.id == kNone) return kNone;
      if (s.tag == tag && equals(s.id)) return s.id;
    }
  }
  // Adds an id the table does not hold yet.
  void Insert(uint64_t hash, uint32_t id) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(static_cast<uint32_t>(hash), id);
    ++m_count;
  }
  size_t Count() const { return m_count; }
  size_t Bytes() const { return m_slots.capacity() * sizeof(Slot); }

 private:
  struct Slot {
    uint32_t id = kNone;
    uint32_t tag = 0;
  };
  void Place(uint32_t tag, uint32_t id) {
    size_t i = tag & m_mask;
    while (m_slots[i].id != kNone) i = (i + 1) & m_mask;
    m_slots[i] = {id, tag};
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    const size_t size = old.empty() ? 1024 : old.size() * 2;
    m_slots.assign(size, Slot());
    m_mask = size - 1;
    for (const Slot& s : old)
      if (s.id != kNone) Place(s.tag, s.id);
  }

  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  size_t m_count = 0;
};

// Distinct strings by id; id 0 is always the empty string.
class StringPool {
 public:
  StringPool() { Intern(std::string()); }
  uint32_t Intern(const std::string& s) {
    const uint64_t h = Hash(s);
    const uint32_t found = m_table.Find(h, [&](uint32_t id) { return m_strings[id] == s; });
    if (found != IdTable::kNone) return found;
    const uint32_t id = static_cast<uint32_t>(m_strings.size());
    m_strings.push_back(s);
    m_table.Insert(h, id);
    return id;
  }
  const std::string& At(uint32_t id) const { return m_strings[id]; }
  size_t Count() const { return m_strings.size(); }

 private:
  static uint64_t Hash(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    return MixHash(h);
  }
  std::vector<std::string> m_strings;
  IdTable m_table;
};

// Distinct lists of 64-bit values, stored end to end; id 0 is the empty list.
class ListPool {
 public:
  ListPool() {
    m_starts.push_back(0);
    m_starts.push_back(0);
    m_table.Insert(Hash(nullptr, 0), 0);
  }
  uint32_t Intern(const uint64_t* values, size_t n) {
    const uint64_t h = Hash(values, n);
    const uint32_t found = m_table.Find(h, [&](uint32_t id) {
      if (Size(id) != n) return false;
      const uint64_t* v = Data(id);
      for (size_t i = 0; i < n; ++i)
        if (v[i] != values[i]) return false;
      return true;
    });
    if (found != IdTable::kNone) return found;
    const uint32_t id = static_cast<uint32_t>(m_starts.size() - 1);
    m_values.insert(m_values.end(), values, values + n);
    m_starts.push_back(m_values.size());
    m_table.Insert(h, id);
    return id;
  }
  uint32_t Intern(const std::vector<uint64_t>& values) { return Intern(values.data(), values.size()); }
  const uint64_t* Data(uint32_t id) const { return m_values.data() + m_starts[id]; }
  size_t Size(uint32_t id) const { return m_starts[id + 1] - m_starts[id]; }
  size_t Count() const { return m_starts.size() - 1; }
  size_t Bytes() const {
    return m_values.capacity() * sizeof(uint64_t) + m_starts.capacity() * sizeof(size_t) + m_table.Bytes();
  }

 private:
  static uint64_t Hash(const uint64_t* values, size_t n) {
    uint64_t h = n;
    for (size_t i = 0; i < n; ++i) h = CombineHash(h, values[i]);
    return MixHash(h);
  }
  std::vector<uint64_t> m_values;
  std::vector<size_t> m_starts;  // list id's values are [m_starts[id], m_starts[id + 1])
  IdTable m_table;
};

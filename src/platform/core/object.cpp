#include "platform/core/object.h"

#include <cassert>
#include <vector>

namespace lip {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is always none
  std::vector<uint32_t> free;
  size_t live = 0;
};

// Objects are made and used on the main thread only. The table outlives every object, even
// those that static caches (templates, pictures) release after main returns.
ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable;
  return *table;
}

ObjectId Acquire(Object* object) {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

}  // namespace

Object::Object() : id_(Acquire(this)) {}
Object::Object(const Object&) : id_(Acquire(this)) {}

Object::~Object() { Retire(); }

bool Object::alive() const { return detail::LookupObject(id_) == this; }

void Object::Retire() {
  ObjectTable& t = Table();
  if (!id_ || id_.index >= t.slots.size()) return;
  Slot& slot = t.slots[id_.index];
  if (slot.object != this || slot.generation != id_.generation) return;
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id_.index);
  --t.live;
}

Object* detail::LookupObject(ObjectId id) {
  ObjectTable& t = Table();
  if (!id || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t LiveObjectCount() { return Table().live; }

}  // namespace lip

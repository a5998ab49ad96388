// Engine objects (nodes and components) and the handles that refer to them across frames.
//
// Every object takes a slot in one process-wide table; a handle is the slot index plus the
// generation the slot had when the handle was made. Destroying an object bumps the generation,
// so every handle to it reads as none from then on, while the memory itself is only released
// at the end of the frame (code that is still running on the object's stack stays safe).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lip {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
 public:
  ObjectId id() const { return id_; }
  // False once destruction was asked for; the object's handles already read as none.
  bool alive() const;

 protected:
  Object();
  Object(const Object&);  // a copy is a new object with its own id
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  // Makes every handle to this object read as none.
  void Retire();

 private:
  ObjectId id_;
};

namespace detail {
Object* LookupObject(ObjectId id);
}

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : id_(object ? object->id() : ObjectId{}) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : id_(other.id()) {}

  // Handles whose type is not the object's own type must only be made from a real T.
  static Handle FromId(ObjectId id) {
    Handle h;
    h.id_ = id;
    return h;
  }

  T* get() const { return static_cast<T*>(detail::LookupObject(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ObjectId id_;
};

struct ObjectIdHash {
  size_t operator()(ObjectId id) const {
    return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
  }
};

// Live objects in the process (for tests that check that nothing leaks).
size_t LiveObjectCount();

}  // namespace lip

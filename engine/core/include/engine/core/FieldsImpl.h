/*
 * Sorts a component's field by its type at compile time and hands the visitor either the plain
 * value or a type-erased slot. Handles become reference slots, asset references become name slots,
 * and whatever is left goes to a Value overload. The slots' closures hold the field by reference,
 * so a visitor may call them only while the component that owns the field lives. Reading turns
 * handles into scene objects, and writing goes back through Resolve to find the wanted component.
 */
#pragma once
// Template glue of FieldVisitor::Field; included by Fields.h only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace detail {

template <class T>
T* Resolve(GameObject* object) {
    if (!object) return nullptr;
    // The first live component that casts to T wins, so a base type also matches derived ones.
    if constexpr (std::is_same_v<T, GameObject>) return object;
    else return object->GetComponent<T>();
}

} // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (detail::IsHandle<T>::value) {
        using Target = typename detail::IsHandle<T>::Target;
        // Testing the handle before Get keeps a destroyed target from tripping Get's assert; it
        // reads as null.
        Ref(name, RefSlot{detail::WantedName<Target>(), [&value] { return detail::OwnerOf<Target>(value ? value.Get() : nullptr); },
                          [&value](GameObject* object) {
                              Target* target = detail::Resolve<Target>(object);
                              value = Handle<Target>(target);
                              // A null object clears the field and succeeds; an object lacking the
                              // component also leaves it empty but returns false.
                              return object == nullptr || target != nullptr;
                          }});
    } else if constexpr (detail::IsHandleVector<T>::value) {
        using Target = typename detail::IsHandleVector<T>::Target;
        RefList(name, RefListSlot{detail::WantedName<Target>(),
                                  [&value] {
                                      std::vector<GameObject*> out;
                                      for (auto& h : value) out.push_back(detail::OwnerOf<Target>(h ? h.Get() : nullptr));
                                      return out;
                                  },
                                  [&value](const std::vector<GameObject*>& objects) {
                                      value.clear();
                                      bool ok = true;
                                      for (GameObject* o : objects) {
                                          Target* target = detail::Resolve<Target>(o);
                                          // A miss doesn't stop the loop, so positions are kept:
                                          // {A, null, B} with B lacking the component stores {A,
                                          // empty, empty} and returns false.
                                          ok = ok && (o == nullptr || target != nullptr);
                                          value.push_back(Handle<Target>(target));
                                      }
                                      return ok;
                                  }});
    } else if constexpr (detail::AssetRefLike<T>) {
        Asset(name,
              AssetSlot{T::AssetType::kAssetKind, [&value] { return std::vector<std::string>{value.Name()}; },
                        [&value](const std::vector<std::string>& names) { value = T(names.empty() ? std::string() : names.front()); },
                        false});
    } else if constexpr (detail::IsAssetVector<T>::value) {
        using Ref = typename detail::IsAssetVector<T>::Ref;
        Asset(name, AssetSlot{Ref::AssetType::kAssetKind,
                              [&value] {
                                  std::vector<std::string> names;
                                  for (auto& r : value) names.push_back(r.Name());
                                  return names;
                              },
                              [&value](const std::vector<std::string>& names) {
                                  value.clear();
                                  for (auto& n : names) value.push_back(Ref(n));
                              },
                              true});
    } else {
        // The overloads take non-const references, so an unsupported type such as double or an
        // enum fails to compile instead of converting.
        Value(name, value);
    }
}

} // namespace engine

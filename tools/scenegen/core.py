"""Scene-file building blocks: objects, components, references, template instances.

Every helper returns plain dicts and lists in the engine's scene format (see
engine/data/ObjectTreeReader.h); nothing here knows a level. Keys that are None are left out, so a
missing argument means the engine's default.
"""

from __future__ import annotations

_OBJECT_KEYS = ("template", "id", "name", "tag", "layer", "active", "position", "rotation", "scale")


def obj(name=None, *, id=None, tag=None, layer=None, active=None, position=None, rotation=None,
        scale=None, components=None, children=None, template=None, overrides=None, **extra):
    """A scene object (or, with `template`, a template instance)."""
    fields = dict(template=template, id=id, name=name, tag=tag, layer=layer, active=active,
                  position=position, rotation=rotation, scale=scale)
    out = {k: fields[k] for k in _OBJECT_KEYS if fields[k] is not None}
    out.update({k: v for k, v in extra.items() if v is not None})
    if components:
        out["components"] = [c for c in components if c is not None]
    if children:
        out["children"] = [c for c in children if c is not None]
    if overrides:
        out["overrides"] = overrides
    return out


def comp(type_name, **fields):
    """A component: its type and the fields the scene sets (None fields are left out)."""
    out = {"type": type_name}
    out.update({k: v for k, v in fields.items() if v is not None})
    return out


def ref(target, component=None):
    """A reference to an object id (optionally followed by a path inside it) or its component."""
    out = {"ref": target}
    if component:
        out["component"] = component
    return out


def refs(targets, component=None):
    return [ref(t, component) for t in targets]


def template_ref(name):
    """A field that names a template (a prefab), e.g. a pickup's look."""
    return {"template": name}


def instance(template, *, name=None, id=None, position=None, rotation=None, scale=None, active=None,
             overrides=None, components=None, children=None):
    """An instance of `template`; `overrides` as built by `override()`."""
    return obj(name, template=template, id=id, position=position, rotation=rotation, scale=scale,
               active=active, overrides=overrides, components=components, children=children)


def override(*, components=None, children=None, **fields):
    """The overrides of a template instance: object fields, {"Type": {field: value}} for its own
    components, and {"Child/Path": override(...)} for objects inside it."""
    out = {k: v for k, v in fields.items() if v is not None}
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def call(target, component, method, arg=None):
    """One entry of an event binding (a button's onClick and the like)."""
    out = {"target": ref(target) if isinstance(target, str) else target, "component": component,
           "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def vec(*values):
    return list(values)


def add(a, b):
    """Element-wise sum of two vectors."""
    return [x + y for x, y in zip(a, b)]


def mirror_x(v):
    return [-v[0]] + list(v[1:])

#!/usr/bin/env python3
"""Writes signing_vectors.json: themes with their canonical text and HMAC-SHA256 signature.

The canonical text is built here, apart from the C++ code, and the MAC comes from
`openssl dgst -sha256 -hmac`, so the vectors check the implementation against independent work.
"""
import json
import subprocess
import unicodedata

KEY = "Lumora-Test-Key-0123456789ab"
assert len(KEY) == 28


def theme(**fields):
    base = {"id": "a1", "name": "Mist", "author": "", "description": "", "version": 1,
            "createdAt": "2024-05-01T08:30:00Z", "light": {}, "dark": {}, "extraCSS": "", "sig": ""}
    base.update(fields)
    return base


def palette_text(palette):
    keys = sorted(palette, key=lambda k: (unicodedata.normalize("NFC", k), k))
    return ",".join(f"{k}:{palette[k]}" for k in keys)


def canonical(t):
    return "\n".join([
        "id=" + t["id"], "name=" + t["name"], "author=" + t["author"],
        "description=" + t["description"], "version=" + str(t["version"]),
        "createdAt=" + t["createdAt"], "extraCSS=" + t["extraCSS"],
        "light=" + palette_text(t["light"]), "dark=" + palette_text(t["dark"]),
    ])


def hmac_hex(text):
    out = subprocess.run(["openssl", "dgst", "-sha256", "-hmac", KEY], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode()
    return out.strip().split()[-1]


VECTORS = [
    ("two light entries given out of order",
     theme(light={"--fg": "#111", "--bg": "#F2F3F5"})),
    ("separators and line feeds inside fields",
     theme(id="id=with:equals,and\ncomma", name="a=b:c,d", author="line one\nline two",
           description="冒号：等号=逗号,", extraCSS="body { color: red; }\n.card::after { content: \"a,b\"; }",
           light={"--shadow": "rgba(0, 0, 0, 0.12)", "--ink": "#1C1C1E"},
           dark={"--shadow": "rgba(255,255,255,.2)", "--a=b": "x:y,z"})),
    ("chinese text", theme(id="c0ffee00-0000-4000-8000-000000000001", name="晨雾", author="绘匣",
                            description="适合夜读的低对比主题", light={"--bg": "#F7F3EA", "--ink": "#3A3A3C"})),
    ("version zero", theme(version=0)),
    ("negative version", theme(version=-42)),
    ("largest version", theme(version=9223372036854775807)),
    ("smallest version", theme(version=-9223372036854775808)),
    ("empty fields and palettes", theme(id="", name="", createdAt="")),
    # NFC turns "e" + U+0301 into U+00E9, which sorts after "z"; U+FF21 (full-width A) comes
    # before U+1F600 in code points although its UTF-16 unit is larger than the high surrogate.
    ("keys ordered by code points of their NFC form",
     theme(light={"--cafe\u0301": "#1", "--cafz": "#2", "--\uff21": "#3", "--\U0001F600": "#4",
                  "--\uff42\uff47": "#5", "--z": "#6"},
           dark={"--\U00010000": "#7", "--\ue000": "#8", "--\u00e9": "#9"})),
]


def main():
    out = []
    for name, t in VECTORS:
        text = canonical(t)
        out.append({"name": name, "key": KEY, "theme": t, "canonical": text, "signature": hmac_hex(text)})
    with open("signing_vectors.json", "w", encoding="utf-8") as f:
        json.dump(out, f, indent=2, ensure_ascii=True)
        f.write("\n")


if __name__ == "__main__":
    main()

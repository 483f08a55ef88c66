# Installs the Debian packages given as arguments that are not installed
# yet; sourced by the scripts that need packages.
install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Makes the locale given (such as de_DE.UTF-8) available when it is not:
# enables it in /etc/locale.gen and generates it, as Debian's `locales`
# package does. Nothing happens when the locale is there already.
ensure_locale() {
  local name=$1 wanted have
  wanted=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
  have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
  if printf '%s\n' "$have" | grep -qx -- "$wanted"; then
    return 0
  fi
  echo "Generating the locale $name"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local charset=${name#*.}
  if ! grep -q "^${name} ${charset}\$" /etc/locale.gen 2>/dev/null; then
    if grep -q "^# *${name} ${charset}\$" /etc/locale.gen 2>/dev/null; then
      "${sudo[@]}" sed -i "s/^# *${name} ${charset}\$/${name} ${charset}/" /etc/locale.gen
    else
      echo "${name} ${charset}" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
  fi
  "${sudo[@]}" locale-gen
}

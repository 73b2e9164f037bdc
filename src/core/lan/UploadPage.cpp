/*
 * Serves the browser's side of an upload as one self-contained page. Its script checks the chosen
 * file's size, reads it as a data URL, keeps the Base64 after the comma and posts it with the file
 * name as JSON to the root path. It then shows success or the error text from the JSON reply,
 * whose ok and error fields it depends on.
 */
#include "UploadPage.h"

#include "LANRequest.h"

// The page is built on the first call and the same array is returned from then on. The replacement
// is case-sensitive and touches each LIMIT in the text, the script's comment included, so that
// word must not be used for anything else in the page. With a limit of 16777216, the script allows
// (16777216 - 8192) / 4 * 3 = 12576768 bytes of file, which mib shows as 12. Its 120-second timer
// starts before the file is read, so slow reading shortens the time left for the request.
const QByteArray& uploadPage()
{
    // The page refuses a file the server would refuse for its size before sending a byte.
    static const QByteArray page = QByteArrayLiteral(R"page(<!doctype html>
<html lang="zh">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>绘匣 · 局域网导入</title>
<style>
body{font-family:-apple-system,"PingFang SC",sans-serif;background:#f4f1fa;color:#2f2a3d;max-width:560px;margin:60px auto;padding:24px}
h1{font-size:26px}
.card{background:#fff;border-radius:20px;padding:28px;box-shadow:0 10px 30px -12px rgba(90,60,140,.3)}
input[type=file]{box-sizing:border-box;width:100%;padding:12px;border:2px dashed #b9a7e0;border-radius:14px;background:#faf8ff;margin:14px 0}
button{background:linear-gradient(135deg,#8b5cf6,#6d4ce0);color:#fff;border:none;border-radius:13px;padding:13px 22px;font-size:16px;font-weight:600;cursor:pointer;width:100%}
.m{color:#706983;font-size:14px;margin-top:14px}
</style>
</head>
<body>
<div class="card">
<h1>绘匣 · 主题包导入</h1>
<p class="m">从电脑选择 .themepack（或包含多个包的 .json 数组）上传，导入到这台设备的绘匣工坊。</p>
<input type="file" id="f" accept=".themepack,.json,application/json">
<button onclick="up()">上传到绘匣</button>
<div class="m" id="s"></div>
</div>
<script>
// The request may carry LIMIT bytes; Base64 makes 4 of every 3, and the name needs some room.
const most=Math.floor((LIMIT-8192)/4)*3;
const mib=n=>(n/1048576).toFixed(1).replace(/\.0$/,'');
function read(f){return new Promise((ok,no)=>{const r=new FileReader();
r.onload=()=>ok(r.result.slice(r.result.indexOf(',')+1));r.onerror=()=>no(r.error);r.readAsDataURL(f)})}
async function up(){
const f=document.getElementById('f').files[0],s=document.getElementById('s'),b=document.querySelector('button');
if(!f){s.textContent='请先选择文件';return}
if(f.size>most){s.textContent='文件过大（'+mib(f.size)+' MiB），一次最多上传 '+mib(most)+' MiB';return}
b.disabled=true;s.textContent='上传中…';
const stop=new AbortController(),timer=setTimeout(()=>stop.abort(),120000);
try{
let base64;
try{base64=await read(f)}catch(e){s.textContent='无法读取这个文件';return}
let r;
try{r=await fetch('/',{method:'POST',headers:{'Content-Type':'application/json'},
body:JSON.stringify({base64:base64,name:f.name}),signal:stop.signal})}
catch(e){s.textContent=stop.signal.aborted?'上传超时：绘匣没有回应，请稍后再试':'无法连接到绘匣：请确认这台设备上的局域网导入仍在运行';return}
if(!r.ok){s.textContent='上传被拒绝（HTTP '+r.status+'）：请在这台设备显示的地址打开本页';return}
let j;
try{j=await r.json()}catch(e){s.textContent='绘匣的回复无法识别，请重试';return}
s.textContent=j.ok?'导入成功 ✓':(j.error||'导入失败，请检查格式')
}finally{clearTimeout(timer);b.disabled=false}}
</script>
</body>
</html>
)page")
                                       .replace("LIMIT", QByteArray::number(LANRequest::declaredLengthLimit));
    return page;
}
